#pragma once
// What drawing and writing need of a soft mask in force: installing it on the render target
// before an element draws, and writing it back into an ExtGState. The soft mask of the external
// graphics state (core/content/xobjects/soft_mask.h, above the fonts) implements it.

#include <memory>

namespace Core {

class DrawContext;
class GraphicsStateParams;
class PDFObject;
class Repository;

class SoftMaskServices {
 public:
  virtual ~SoftMaskServices() = default;
  // Installs the mask on the context's render target, whose transform maps the user space of the
  // element's content; the element's saved render state removes it again.
  virtual void Apply(const DrawContext& context, const GraphicsStateParams& params) = 0;
  // The SMask value that puts this mask in force, owned by the caller; null when there is nothing
  // to write.
  virtual std::unique_ptr<PDFObject> Save(Repository* repository) = 0;

 protected:
  SoftMaskServices() = default;
  SoftMaskServices(const SoftMaskServices&) = default;
  SoftMaskServices& operator=(const SoftMaskServices&) = default;
};

}  // namespace Core
