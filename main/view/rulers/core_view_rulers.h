#pragma once
// The document view's rulers: its port answered by the core ruler pair, with the units of the
// program's host, the display's resolution read once and the label face kept between paints.

#include <memory>

#include "core/page/rulers/rulers.h"
#include "main/view/rulers/view_rulers.h"

namespace View {

class ViewHost;

class CoreViewRulers : public ViewRulers {
 public:
  // `dpi` 0 reads the screen's.
  explicit CoreViewRulers(std::shared_ptr<ViewHost> host, float dpi = 0.0f, Core::Rulers::FaceLookup lookup = {});

  // A guide under the point answers its orientation; the corner box and the strips 2.
  int HitTest(const Math::Point& point) override;
  void OnButtonDown(const Math::Point& point) override { rulers_.ButtonDown(point); }
  void OnButtonUp(const Math::Point& point) override { rulers_.ButtonUp(point); }
  int MoveGuide(const Math::Point& point) override { return rulers_.TrackGuide(point); }
  void DropGuide() override { rulers_.MouseLeave(); }
  void SetStyle(unsigned argb, const wchar_t* font) override;
  // The page's whole rectangle places the band and the scale's origin alike.
  void Update(const Math::Point& client, const Math::Rectangle& pageRect, const Math::Rectangle& visible,
              float zoom) override;
  void Draw(Graphics::RenderTarget& target) override;
  bool IsShown() const override { return rulers_.IsVisible(); }
  bool Snap(const Math::Rectangle& rect, Math::Point& offset) override { return rulers_.Snap(rect, offset); }

  Core::Rulers& GetRulers() { return rulers_; }

 private:
  Core::Rulers rulers_;
};

}  // namespace View
