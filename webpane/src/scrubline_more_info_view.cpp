#include "webpane/scrubline_more_info_view.h"

#include "panekit/engine/element_state.h"
#include "panekit/view/window_creation_strategy_layered.h"
#include "platform/ui/input_event.h"

namespace Webpane {

namespace detail {

struct ScrublineMoreInfoState {
  IScrublineMoreInfoView::Signal okSignal;
  IScrublineMoreInfoView::Signal moreInfoSignal;
  bool answered = false;
};

ScrublineMoreInfoViewBase::ScrublineMoreInfoViewBase() : info_(std::make_unique<ScrublineMoreInfoState>()) {}
ScrublineMoreInfoViewBase::~ScrublineMoreInfoViewBase() = default;

}  // namespace detail

ScrublineMoreInfoView::ScrublineMoreInfoView(Panekit::WindowHandle parent, const std::wstring& page,
                                             const Parameters& parameters)
    : HtmlView(ProtectedConstruct{}) {
  _FinalConstruct(parent, page, parameters, std::make_shared<Panekit::WindowCreationStrategyLayered>(0x86000000));
  query("#ok-button").set_state(Panekit::Engine::kStateFocus, 0, true);
}

ScrublineMoreInfoView::~ScrublineMoreInfoView() = default;

boost::signals2::connection ScrublineMoreInfoView::AttachOnOk(const Signal::slot_type& slot) {
  return info_->okSignal.connect(slot);
}
boost::signals2::connection ScrublineMoreInfoView::AttachOnMoreInfo(const Signal::slot_type& slot) {
  return info_->moreInfoSignal.connect(slot);
}

void ScrublineMoreInfoView::Close(int result) {
  info_->answered = true;
  HtmlView::Close(result);
}

void ScrublineMoreInfoView::OnClose() {
  if (!info_->answered) SetDialogResult(2);
}

int ScrublineMoreInfoView::HandleEvent(const Panekit::Engine::Element&, Panekit::BehaviorEventParams& params) {
  if (params.cmd == Panekit::BehaviorEvent::ButtonClick &&
      (Is(params.he, "#ok-button") || Is(params.he, "#BtnClose"))) {
    info_->okSignal();
  } else if (params.cmd == Panekit::BehaviorEvent::HyperlinkClick && Is(params.he, "#info-link")) {
    info_->moreInfoSignal();
  }
  return 0;
}

int ScrublineMoreInfoView::HandleKey(const Panekit::Engine::Element&, Panekit::KeyParams& params) {
  // Every notification of Enter counts, whatever its phase: the presenter ends the dialog once.
  if (params.keyCode == Platform::Ui::VirtualKey::Return) info_->okSignal();
  return 0;
}

bool ScrublineMoreInfoView::Is(const Panekit::Engine::Element& element, const std::string& selector) const {
  const auto found = query(selector);
  return !element.IsNull() && found.size() != 0 && found.first().Id() == element.Id();
}

}  // namespace Webpane
