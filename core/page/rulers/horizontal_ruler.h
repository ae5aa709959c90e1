#pragma once
// The ruler along the top of a document view: it measures x. Numbers stand upright, centred on
// their ticks.

#include "core/page/rulers/ruler.h"

namespace Core {

class HorizontalRuler : public Ruler {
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
