#pragma once
// A vector drawing of the page written as one VML path shape: the outline's commands (added by the
// path visitor in the path's own space, then mapped into page space once), the placement and what
// it is painted with.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/content/elements/graphics_state_params.h"
#include "main/convert/word/objects/extracted_object.h"
#include "main/convert/word/vml/image_placement.h"
#include "main/convert/word/vml/path.h"

namespace Converter::WordConverter {

struct GraphicsParametrs {
  // The element's line width mapped by its own matrix.
  float lineWidth = 0;
  Core::GraphicsStateParams state;
  std::int32_t paintOperation = 0;
};

class VectorImageObject : public ExtractedObject {
 public:
  using Paths = std::vector<std::shared_ptr<Path>>;

  VectorImageObject(const ImagePlacement& placement, const Math::Point& start) : start_(start), placement_(placement) {}

  void Write(GlobalContext& context, int layer) override;
  Math::Rectangle GetBounds() const override { return placement_.box; }

  void AddBegin(const Math::Point& p);
  void AddLine(const Math::Point& from, const Math::Point& to);
  void AddCCurve(const Math::Point& from, const Math::Point& c1, const Math::Point& c2, const Math::Point& to);
  void AddVCurve(const Math::Point& from, const Math::Point& c2, const Math::Point& to);
  void AddYCurve(const Math::Point& from, const Math::Point& c1, const Math::Point& to);
  void AddClose();
  void AddRect(float x, float y, float width, float height);
  // A move that the next visible segment does not start at moves to where it does.
  void ReplaceTrailingBegin(const Math::Point& p);

  void SetGraphicsParameters(const Core::GraphicsStateParams& state, std::int32_t paintOperation);
  void TransformPaths(const Math::Matrix& pageTransform, const Math::Matrix& elementMatrix);

  const Math::Point& GetStartPoint() const { return start_; }
  const Paths& GetPaths() const { return paths_; }
  const ImagePlacement& GetPlacement() const { return placement_; }
  const std::shared_ptr<GraphicsParametrs>& GetGraphicsParameters() const { return parameters_; }

 private:
  Math::Point start_;
  Paths paths_;
  ImagePlacement placement_;
  std::shared_ptr<GraphicsParametrs> parameters_;
};

}  // namespace Converter::WordConverter
