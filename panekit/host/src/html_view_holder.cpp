#include "panekit/host/html_view_holder.h"

#include <boost/make_shared.hpp>

#include <exception>

#include "panekit/host/html_animate_window_strategy.h"
#include "panekit/host/html_move_window_strategy2.h"
#include "panekit/host/html_resize_window_strategy2.h"
#include "panekit/host/html_window_placement_strategy.h"
#include "panekit/host/html_window_round_rect_strategy.h"
#include "panekit/host/ignore_exit_strategy.h"
#include "panekit/host/webpane_loop.h"
#include "panekit/localization/html_localizer.h"
#include "panekit/localization/localizer.h"
#include "panekit/view/html_layout_init_guard.h"
#include "platform/wide_path.h"

namespace Panekit {

HtmlViewHolder::HtmlViewHolder() = default;

HtmlViewHolder::~HtmlViewHolder() {
  // The engine first, then the loop; a copy still alive keeps both.
  engine_.reset();
  loop_.reset();
}

void HtmlViewHolder::Init() {
  engine_ = std::make_shared<HTMLayoutInitGuard>(HInstance());
  loop_ = boost::make_shared<WebpaneLoop>();
}

boost::shared_ptr<IGuiLoop> HtmlViewHolder::GetLoop() { return loop_; }

boost::shared_ptr<IHtmlViewStrategy> HtmlViewHolder::GetAnimateWindowStrategy() {
  return boost::make_shared<HtmlAnimateWindowStrategy>();
}

boost::shared_ptr<IHtmlViewStrategy> HtmlViewHolder::GetMoveWindowStrategy(bool showSystemMenu) {
  return boost::make_shared<HtmlMoveWindowStrategy2>(false, showSystemMenu);
}

boost::shared_ptr<IHtmlViewStrategy> HtmlViewHolder::GetCloseStrategy() { return {}; }

boost::shared_ptr<IHtmlViewStrategy> HtmlViewHolder::GetWindowPlacementStrategy(const std::wstring& path) {
  try {
    return boost::make_shared<HtmlWindowPlacementStrategy>(
        path, boost::make_shared<HtmlWindowPlacementStrategy::WindowPlacementSerializerDefault>());
  } catch (const std::filesystem::filesystem_error&) {
    // A folder that cannot be made (a file stands there) costs the view its placement only.
    return {};
  }
}

boost::shared_ptr<IHtmlViewStrategy> HtmlViewHolder::GetWindowPlacementStrategy(const std::filesystem::path& path) {
  return GetWindowPlacementStrategy(Platform::FromPath(path));
}

boost::shared_ptr<IHtmlViewStrategy> HtmlViewHolder::GetResizeWindowStrategy() {
  return boost::make_shared<HtmlResizeWindowStrategy2>();
}

boost::shared_ptr<IHtmlViewStrategy> HtmlViewHolder::GetHtmlWindowRoundRectStrategy(unsigned cornerWidth,
                                                                                    unsigned cornerHeight) {
  return boost::make_shared<HtmlWindowRoundRectStrategy>(cornerWidth, cornerHeight);
}

boost::shared_ptr<IHtmlViewStrategy> HtmlViewHolder::GetIgnoreExitStrategy() {
  return boost::make_shared<IgnoreExitStrategy>();
}

boost::shared_ptr<IHtmlLocalizer> HtmlViewHolder::GetHtmlLocalizer() { return boost::make_shared<HtmlLocalizer>(); }

boost::shared_ptr<ILocalizer> HtmlViewHolder::GetLocalizer() { return boost::make_shared<Localizer>(); }

}  // namespace Panekit
