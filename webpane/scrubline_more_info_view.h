#pragma once
// The information dialog's view: what the security plug-in does, a link to more, and OK.

#include <memory>
#include <string>

#include "panekit/view/html_view.h"
#include "webpane/i_scrubline_more_info_view.h"

namespace Webpane {

namespace detail {
struct ScrublineMoreInfoState;
class ScrublineMoreInfoViewBase {
 protected:
  ScrublineMoreInfoViewBase();
  ~ScrublineMoreInfoViewBase();
  std::unique_ptr<ScrublineMoreInfoState> info_;
};
}  // namespace detail

class ScrublineMoreInfoView : public detail::ScrublineMoreInfoViewBase,
                              public Panekit::HtmlView,
                              public IScrublineMoreInfoView {
 public:
  ScrublineMoreInfoView(Panekit::WindowHandle parent, const std::wstring& page, const Parameters& parameters);
  ScrublineMoreInfoView(const ScrublineMoreInfoView&) = delete;
  ScrublineMoreInfoView& operator=(const ScrublineMoreInfoView&) = delete;
  ~ScrublineMoreInfoView() override;

  boost::signals2::connection AttachOnOk(const Signal::slot_type& slot) override;
  boost::signals2::connection AttachOnMoreInfo(const Signal::slot_type& slot) override;
  void Cancel() override { Close(2); }
  void Accept() override { Close(1); }
  Panekit::WindowHandle GetWindowHandler() override { return HtmlView::GetWindowHandler(); }

  void Close(int result) override;
  using HtmlView::Close;
  void OnClose() override;

  int HandleEvent(const Panekit::Engine::Element& element, Panekit::BehaviorEventParams& params) override;
  int HandleKey(const Panekit::Engine::Element& element, Panekit::KeyParams& params) override;

 private:
  bool Is(const Panekit::Engine::Element& element, const std::string& selector) const;
};

}  // namespace Webpane
