#pragma once
// What the commands use of the edit tool's selected object: its kind and page, and the image
// commands (resolution, crop, delete, copy, insert, reorder).

#include <filesystem>
#include <optional>

namespace Core {
class RasterImage;
}  // namespace Core

namespace Command {

class ViewImagesPort {
 public:
  virtual ~ViewImagesPort() = default;
  // The edit tool's selected object (its transformer), as the image commands read it. Kind bits:
  // 1 text block, 2 image or drawing, 4 clip, 8 several objects, 16 crop frame; 0 without one.
  virtual unsigned GetTransformerKind() const { return 0; }
  // The 0-based page of the selected object; -1 without one.
  virtual int GetTransformerPage() const { return -1; }
  // The selected object is the current selection (its frame is active).
  virtual bool IsTransformerSelected() const { return false; }
  virtual bool IsVectorImageSelected() const { return false; }
  // The selected image's resolution as placed, in dots per inch; none without an image.
  virtual std::optional<float> GetSelectedImageResolution() const { return std::nullopt; }
  // The selected image element (not a drawing) on the transformer's page; null without one.
  virtual const Core::RasterImage* GetSelectedRasterImage() const { return nullptr; }
  // Lowers the selected image's resolution to `dpi` as one undoable step; false when unchanged.
  virtual bool ChangeImageResolution(float /*dpi*/) { return false; }
  // The crop tool: the selected image gets a crop frame; false without a selected image.
  virtual bool StartCrop() { return false; }
  // Ends the crop tool: the crop is one undoable step, the image stays selected, the edit tool
  // comes back.
  virtual void FinishCrop() {}
  // The selected image or drawing is taken off its page as one undoable step.
  virtual void DeleteSelectedElement() {}
  // The selected image's own pixels go to the clipboard; false without an image.
  virtual bool CopySelectedImage() { return false; }
  // Places an image file on the page in view as one undoable step. Raises std::runtime_error with
  // the reason when the file cannot be read or placed; the document is then unchanged.
  virtual void InsertImageFile(const std::filesystem::path& /*path*/) {}
  // The selected image or drawing to the end (front) or the start (back) of its page's content,
  // one undo step; CanReorder is false when it stands there already.
  virtual bool CanReorder(bool /*front*/) const { return false; }
  virtual void BringToFront() {}
  virtual void SendToBack() {}
  // The multi-selection holds no image or drawing.
  virtual bool IsMultiSelectionEmpty() const { return false; }
};

}  // namespace Command
