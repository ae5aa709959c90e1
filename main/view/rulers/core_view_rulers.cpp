#include "main/view/rulers/core_view_rulers.h"

#include "graphics/matrix.h"
#include "graphics/render_target.h"
#include "main/view/rulers/measurement_ruler_units.h"
#include "platform/screen_info.h"

namespace View {

CoreViewRulers::CoreViewRulers(std::shared_ptr<ViewHost> host, float dpi, Core::Rulers::FaceLookup lookup)
    : rulers_(std::make_shared<MeasurementRulerUnits>(std::move(host)),
              dpi > 0.0f ? dpi : Platform::ScreenInfo::Current().dpi, std::move(lookup)) {}

int CoreViewRulers::HitTest(const Math::Point& point) {
  int kind = 2;
  return rulers_.HitTest(point, kind) ? kind : -1;
}

void CoreViewRulers::SetStyle(unsigned argb, const wchar_t* font) { rulers_.SetAppearance(argb, font ? font : L""); }

void CoreViewRulers::Update(const Math::Point& client, const Math::Rectangle& pageRect, const Math::Rectangle&,
                            float zoom) {
  rulers_.Layout(client.x, client.y, pageRect, pageRect, zoom);
}

void CoreViewRulers::Draw(Graphics::RenderTarget& target) {
  // The pair keeps no reference past the call: a view of the target without ownership.
  const std::shared_ptr<Graphics::RenderTarget> view(std::shared_ptr<Graphics::RenderTarget>(), &target);
  rulers_.Draw(view, Graphics::Matrix());
}

}  // namespace View
