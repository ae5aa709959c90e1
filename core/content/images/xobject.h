#pragma once
// Base of the XObject resources a "Do" operator paints: images (subtype 0), forms (1) and
// PostScript XObjects (2). Each draws itself into the unit square of the element that names it
// (its own bounding box for forms).

#include <cstdint>

#include "common/math/rectangle.h"
#include "common/math/tetragon.h"
#include "core/content/resources/resource.h"

namespace Core {

class DrawContext;
class GraphicsStateParams;

enum XObjectSubtype : std::int32_t { EXOS_Image = 0, EXOS_Form = 1, EXOS_PostScript = 2 };

class XObject : public Resource {
 public:
  ~XObject() override;

  virtual std::int32_t GetSubtype() const = 0;
  // Paints with the render target's transform mapping the unit square (or the form's space)
  // onto the page; `cancel` may be set by another thread.
  virtual void Draw(const DrawContext& context, const GraphicsStateParams& params, const bool& cancel) = 0;
  virtual Math::Rectangle GetBBox() const = 0;
  virtual Math::Tetragon GetTetragon() const = 0;
  // Lets go of what drawing cached.
  virtual void DropCache() {}

 protected:
  XObject() : Resource(ERK_XObject) {}
};

}  // namespace Core
