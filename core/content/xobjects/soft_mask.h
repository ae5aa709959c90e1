#pragma once
// The soft mask of an external graphics state (its SMask dictionary): a transparency group
// rendered at device resolution into an 8-bit mask (the luminosity of the group composited over
// its opaque backdrop, black by default, or the group's alpha), passed through the transfer
// function, and installed on the render target as an opacity or shape mask before each element
// drawn under it. The mask covers the group's device bounds plus two pixels, within the target
// and the current clip, on whole device pixels; where the element reaches beyond the group it
// takes the backdrop's value. Masks nested in the group multiply into it.
//
// Each "gs" that puts the mask in force makes a use of it (InForce) that carries the matrix
// current at that "gs"; the uses share the loaded entries and one cache of renderings, keyed by
// the rendering matrix and the device area, so elements that share the mask draw it once per
// zoom and never with another use's matrix.
//
// Threads: the cache fills under its own lock (renderings are made outside it, so two threads may
// both render a mask they miss at once); a group whose drawing reaches the mask it is drawing for
// ends with an error and its elements are drawn without the mask.

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"
#include "core/content/elements/soft_mask_services.h"

namespace Graphics {
class Bitmap;
}

namespace Core {

class Color;
class Function;
class XObject;

class SoftMask : public SoftMaskServices {
 public:
  // The renderings kept per mask, most recently used first.
  static constexpr std::size_t kCachedRenderings = 4;

  // An alpha mask without group (it installs nothing), identity group matrix.
  SoftMask();
  ~SoftMask() override;

  // Reads a soft-mask dictionary (resolved through the repository's file): S (Luminosity, any
  // other name or none an alpha mask), G through the repository's XObjects, BC as a Gray, RGB
  // or CMYK colour, TR a function (Identity or anything else none). Anything but a dictionary
  // leaves the mask empty. Errors of the file pass through.
  void Load(const PDFObject* value, Repository* repository);
  // A new Mask dictionary (Type, G, S, BC when set, TR when it is a function) added to the file;
  // its reference, or null without group, file or saved group. A use under a matrix other than
  // the identity writes as G a form that draws the group under that matrix.
  std::unique_ptr<PDFObject> Save(Repository* repository) override;
  // A use of this mask under the matrix current at the "gs" that sets it.
  std::shared_ptr<SoftMask> InForce(const Math::Matrix& groupMatrix) const;
  void Apply(const DrawContext& context, const GraphicsStateParams& params) override;

  bool IsLuminosity() const { return luminosity_; }
  void SetLuminosity(bool luminosity) { luminosity_ = luminosity; }
  const std::shared_ptr<XObject>& GetGroup() const { return group_; }
  void SetGroup(std::shared_ptr<XObject> group);
  const std::shared_ptr<Color>& GetBackdrop() const { return backdrop_; }
  void SetBackdrop(std::shared_ptr<Color> backdrop);
  const std::shared_ptr<Function>& GetTransfer() const { return transfer_; }
  void SetTransfer(std::shared_ptr<Function> transfer);
  const Math::Matrix& GetGroupMatrix() const { return groupMatrix_; }
  // How many times the group has been rendered into a mask, over all uses.
  std::size_t GetRenderCount() const;

 private:
  struct Rendering {
    Math::Matrix matrix;
    Math::Rectangle area;
    std::shared_ptr<Graphics::Bitmap> mask;
  };
  struct Cache {
    std::mutex lock;
    std::list<Rendering> renderings;
    std::size_t renders = 0;
  };

  // The mask for the rendering matrix and device area, rendered now when the cache lacks it;
  // null when the area is empty.
  std::shared_ptr<Graphics::Bitmap> Rendered(const Math::Matrix& matrix, const Math::Rectangle& area);
  std::shared_ptr<Graphics::Bitmap> Render(const Math::Matrix& matrix, int width, int height);
  // Drops from their caches the renderings made inside the outermost one just finished.
  static void ForgetNestedRenderings();
  void ApplyTransfer(Graphics::Bitmap& mask) const;
  // The mask value where the group paints nothing, as the alpha of 0xAA000000.
  std::uint32_t OutsideValue() const;
  // Puts the pixels of a rendering outside the group's box back to the backdrop.
  void ResetMargin(Graphics::Bitmap& colour, const Math::Matrix& matrix, std::uint32_t backdrop) const;
  // A new form that draws the saved group under the group matrix; its reference.
  std::unique_ptr<PDFObject> WrapGroup(std::unique_ptr<PDFObject> group, Repository* repository) const;

  bool luminosity_ = false;
  std::shared_ptr<XObject> group_;
  std::shared_ptr<Color> backdrop_;
  std::shared_ptr<Function> transfer_;
  Math::Matrix groupMatrix_;
  std::shared_ptr<Cache> cache_;
};

}  // namespace Core
