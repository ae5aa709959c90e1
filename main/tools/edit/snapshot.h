#pragma once
// The snapshot tool's band: dragged over the view, shown inverted over the pages it crosses and
// never beside them; after the release it disappears for 100 ms and flashes for 1300 ms. It also
// takes the picture of what the view shows inside it, at the view's zoom and rotation, without
// the view's own decorations. GUI thread only.

#include <optional>

#include "common/timers/timer.h"
#include "common/timers/timer_event_handler.h"
#include "main/tools/selection/view_selection.h"
#include "platform/ui/clipboard.h"

namespace View {
class DocumentView;
}

namespace Tools {

class Snapshot : public Common::TimerEventHandler, public ViewSelection {
 public:
  // A picture larger than the view may hold of its pages at once is refused.
  static constexpr unsigned kFirstPhase = 100;
  static constexpr unsigned kFlash = 1300;

  explicit Snapshot(View::DocumentView* view);
  ~Snapshot() override;

  // True when the band is not empty: the flash's timer starts.
  bool End(const Math::IntegerPoint& point, int width, int height) override;
  void Reset() override;
  // While dragged or flashing: the band inverted over each visible page it meets.
  void Draw(Graphics::RenderTarget& target, View::PageManager& pages) override;
  void OnTimer(Common::Timer& timer) override;

  // The band meets one of the visible pages.
  bool MeetsPage(View::PageManager& pages) const;
  // The pixels inside the band (white where no page is); none when the band is empty or larger
  // than the view's picture budget.
  std::optional<Platform::Ui::ClipboardImage> Capture() const;
  bool IsSecondPhase() const { return secondPhase_; }
  bool IsTimerRunning() const { return timer_.IsRunning(); }

 private:
  View::DocumentView* view_;
  bool secondPhase_ = false;
  Common::Timer timer_;
};

}  // namespace Tools
