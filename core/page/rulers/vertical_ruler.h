#pragma once
// The ruler along the left edge of a document view: it measures y. Numbers run upwards, centred
// on their ticks.

#include "core/page/rulers/ruler.h"

namespace Core {

class VerticalRuler : public Ruler {
 public:
  using Ruler::Ruler;

  Math::Point GetSize() const override;
  Math::Rectangle GetPageBand() const override;
  Math::Point GetPageBandSize() const override;

 protected:
  void DrawScale(const std::shared_ptr<Graphics::RenderTarget>& target) override;
  void DrawDimension(const std::shared_ptr<Graphics::RenderTarget>& target) override;
};

}  // namespace Core
