#pragma once
// Base of the path elements of a vector image: one object per path construction operator, so
// that a path can be written back operator by operator, drawn, measured, compared and
// transformed. Coordinates are in the element's own user space.
#include <memory>
#include <vector>

#include "common/math/point.h"
#include "graphics/matrix.h"
#include "graphics/point.h"

namespace Graphics {
class GeometrySink;
}

namespace Core {

class BaseVectorVisitor;
class OutputBuffer;

// Where the figure being emitted stands: the current point (for "v" curves) and the start of
// the open figure (where a close leaves the current point), and whether a figure is open.
struct PathCursor {
  Graphics::Point<float> current{0, 0};
  Graphics::Point<float> start{0, 0};
  bool open = false;
  // Whether rectangles snap to device pixels; off for a stroke that is adjusted to pixels itself.
  bool snapRects = true;
};

class CPath_Element {
 public:
  virtual ~CPath_Element() = default;
  // Emits the element's figure commands into the sink; `device` maps element space to device
  // pixels (rectangles snap to it unless the cursor says otherwise).
  virtual void AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink,
                             PathCursor& cursor) const = 0;
  virtual void Write(OutputBuffer& out) const = 0;
  virtual std::unique_ptr<CPath_Element> Clone() const = 0;
  virtual void Accept(BaseVectorVisitor& visitor) const = 0;
  // Same class and exactly the same coordinates.
  virtual bool IsEqual(const CPath_Element& other) const = 0;
  // Appends the element's defining points.
  virtual void CollectPoints(std::vector<Math::Point>& points) const = 0;

 protected:
  CPath_Element() = default;
  CPath_Element(const CPath_Element&) = default;
  CPath_Element& operator=(const CPath_Element&) = default;

  // Each coordinate in the real-number form, one space after every value but the last, then
  // the operator text.
  static void WriteCoordinates(OutputBuffer& out, const float* values, int count, const char* op);
};

}  // namespace Core
