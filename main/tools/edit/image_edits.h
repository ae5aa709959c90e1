#pragma once
// The image commands' edits of the edit tool's selected image or drawing, each one undo step:
// lowering an image's resolution, copying its own pixels, deleting it, and placing an image file
// on a page.

#include <filesystem>
#include <optional>

namespace Core {
class Document;
}

namespace Tools {

class EditTools;

namespace ImageEdits {

// The selected image's resolution as placed, in dots per inch: the larger of its pixel width times
// 72 over its width on the page and the same of its height; none without a selected image (a
// drawing is not one) or a decoded image.
std::optional<float> SelectedResolution(const EditTools& tools);
// Resamples the selected image down to `dpi` (never up); false when nothing changed.
bool ChangeResolution(EditTools& tools, Core::Document* document, float dpi);
// The selected image's own pixels on the clipboard; false without an image.
bool CopySelectedImage(const EditTools& tools);
// Takes the selected image or drawing off its page; the selection goes with it.
bool DeleteSelectedElement(EditTools& tools, Core::Document* document);
// Places the image file in the middle of the page at its own resolution (96 dots per inch when it
// has none), shrunk to fit the page. Raises std::runtime_error with the reason when the file cannot
// be read; the page is then unchanged.
void InsertImageFile(Core::Document* document, int pageIndex, const std::filesystem::path& path);

}  // namespace ImageEdits
}  // namespace Tools
