#pragma once
// Resamples the image of an image element (kind 9 or 8) to a lower resolution, area-averaged;
// undo gives back the former image and mask. The resampled images are made on the first apply
// and kept, so redo does not make them again. Resampling never raises the resolution above the
// image's own, nor gives less than one pixel a side. Undo and redo show the middle of the element.

#include <memory>

#include "core/document/history/rollable_action.h"
#include "core/page/actions/image_element_images.h"

namespace Core {

class GraphicsObject;
class Image;

class ChangeResolutionAction : public RollableAction {
 public:
  // Resolutions in pixels per inch; the element belongs to the page's content.
  ChangeResolutionAction(int mode, int page, float resolutionX, float resolutionY, GraphicsObject& element);
  ~ChangeResolutionAction() override;

  void Apply(Document* document) override;
  void Revert(Document* document) override;
  ActionLocation GetRevertLocation() const override { return Location(); }
  ActionLocation GetApplyLocation() const override { return Location(); }

  // The images of the first apply; null before it.
  const std::shared_ptr<Image>& GetResampledImage() const { return resampledImage_; }
  const std::shared_ptr<Image>& GetResampledMask() const { return resampledMask_; }

 private:
  void Change(Document* document, const std::shared_ptr<Image>& image, const std::shared_ptr<Image>& mask);
  ActionLocation Location() const;

  GraphicsObject& element_;
  ImageElementImages images_;
  float resolutionX_;
  float resolutionY_;
  std::shared_ptr<Image> formerImage_;
  std::shared_ptr<Image> formerMask_;
  std::shared_ptr<Image> resampledImage_;
  std::shared_ptr<Image> resampledMask_;
};

}  // namespace Core
