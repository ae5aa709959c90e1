#pragma once
// The getting-started window: a frameless window dragged by its caption areas, with minimise and
// close, the header with the current page's title and the previous, home and next buttons, and
// the frame "#frame-holder-1" that hosts the current page.

#include <boost/signals2/signal.hpp>

#include "panekit/view/html_composite_view.h"
#include "welcomer/i_main_view.h"

namespace Welcomer {

class MainView : public IMainView, public Panekit::HtmlCompositeView {
 public:
  explicit MainView(const Parameters& parameters);

  boost::signals2::connection AttachOnPrevious(const std::function<void()>& slot) override;
  boost::signals2::connection AttachOnNext(const std::function<void()>& slot) override;
  boost::signals2::connection AttachOnHome(const std::function<void()>& slot) override;
  boost::signals2::connection AttachOnClose(const std::function<void()>& slot) override;
  boost::signals2::connection AttachOnMinimize(const std::function<void()>& slot) override;
  void Minimize() override;
  void Close() override;
  // The header's title; the window's caption keeps the page's title.
  void SetTitle(const std::wstring& text) override;
  // Closed by the window system: the pages are let go as by Close.
  void OnClose() override;

  int HandleEvent(const Panekit::Engine::Element& element, Panekit::BehaviorEventParams& params) override;

 private:
  boost::signals2::signal<void()> onPrevious_, onNext_, onHome_, onClose_, onMinimize_;
};

}  // namespace Welcomer
