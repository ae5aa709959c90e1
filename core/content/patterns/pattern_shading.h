#pragma once
// Shading pattern (PatternType 2): its shading's brush made under the pattern matrix, with the
// smoothness of its ExtGState (0.002 without one); a path painted with it is clipped to the
// shading's BBox. Its graphics state's other entries and the shading's Background are not
// applied.
#include <memory>

#include "core/content/patterns/pattern.h"

namespace Core {

class CGraphics_State;
class Shading;

class PatternShading : public Pattern {
 public:
  static constexpr float kDefaultSmoothness = 0.002f;

  PatternShading() = default;
  ~PatternShading() override;

  std::int32_t GetPatternType() const override { return 2; }
  // Without a shading, a transparent brush.
  std::shared_ptr<Graphics::Brush> CreateBrush(const DrawContext& context, std::uint32_t argb) override;
  // The shading's BBox, when it has one.
  void ClipToPaintedArea(const DrawContext& context) override;

  const std::shared_ptr<Shading>& GetShading() const { return shading_; }
  float GetSmoothness() const;

 protected:
  void DoLoad(const PDFObject& object, Repository* repository) override;
  // Gives the shading and graphics state back to the repository.
  void DoUnload() override;

 private:
  std::shared_ptr<Shading> shading_;
  std::shared_ptr<CGraphics_State> state_;
  Repository* repository_ = nullptr;
};

}  // namespace Core
