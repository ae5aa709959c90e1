#include "webpane/inkpact_login_view.h"

#include <variant>

#include "panekit/engine/element_state.h"
#include "panekit/view/window_creation_strategy_layered.h"
#include "platform/ui/input_event.h"
#include "webpane/login_settings.h"

namespace Webpane {

namespace detail {

struct InkpactLoginState {
  IInkpactLoginView::CloseSignal closeSignal;
  IInkpactLoginView::SignInSignal signInSignal;
  IInkpactLoginView::CreateAccountSignal createAccountSignal;
  IInkpactLoginView::CloseSignal forgotPasswordSignal;
  IInkpactLoginView::CloseSignal termsSignal;
  LoginSettings settings;
  // Set by a close that carries its result; any other close is a cancel.
  bool answered = false;
};

InkpactLoginViewBase::InkpactLoginViewBase() : login_(std::make_unique<InkpactLoginState>()) {}
InkpactLoginViewBase::~InkpactLoginViewBase() = default;

}  // namespace detail

using Panekit::Engine::kStateChecked;
using Panekit::Engine::kStateDisabled;
using Panekit::Engine::kStateFocus;

InkpactLoginView::InkpactLoginView(Panekit::WindowHandle parent, const std::wstring& page, const Parameters& parameters)
    : HtmlView(ProtectedConstruct{}) {
  _FinalConstruct(parent, page, parameters, std::make_shared<Panekit::WindowCreationStrategyLayered>(0x86000000));
  PageLoaded();
}

InkpactLoginView::~InkpactLoginView() = default;

boost::signals2::connection InkpactLoginView::AttachOnClose(const CloseSignal::slot_type& slot) {
  return login_->closeSignal.connect(slot);
}
boost::signals2::connection InkpactLoginView::AttachOnSignIn(const SignInSignal::slot_type& slot) {
  return login_->signInSignal.connect(slot);
}
boost::signals2::connection InkpactLoginView::AttachOnCreateAccount(const CreateAccountSignal::slot_type& slot) {
  return login_->createAccountSignal.connect(slot);
}
boost::signals2::connection InkpactLoginView::AttachOnForgotPassword(const CloseSignal::slot_type& slot) {
  return login_->forgotPasswordSignal.connect(slot);
}
boost::signals2::connection InkpactLoginView::AttachOnTerms(const CloseSignal::slot_type& slot) {
  return login_->termsSignal.connect(slot);
}

void InkpactLoginView::Cancel() { Close(2); }

void InkpactLoginView::Accept() {
  LoginSettings& settings = login_->settings;
  settings.saveOption = Checked("#opt-save-email-and-password") ? 2 : Checked("#opt-save-email") ? 1 : 0;
  settings.email = Value("#e-mail");
  settings.password = Value("#password");
  // A failed write only means the choice is not remembered: the dialog ends all the same.
  settings.Save();
  settings.Wipe();
  Close(1);
}

void InkpactLoginView::Close(int result) {
  login_->answered = true;
  HtmlView::Close(result);
}

void InkpactLoginView::OnClose() {
  if (!login_->answered) SetDialogResult(2);
}

void InkpactLoginView::PageLoaded() {
  FillFromSettings();
  CheckAccountForm();
  CheckSignInForm();
  query(Value("#e-mail").empty() ? "#e-mail" : "#password").set_state(kStateFocus, 0, true);
}

void InkpactLoginView::FillFromSettings() {
  LoginSettings& settings = login_->settings;
  settings.Load();
  if ((settings.saveOption == 1 || settings.saveOption == 2) && !settings.email.empty()) {
    query("#e-mail").json_val(Panekit::Engine::HtmlValue(settings.email));
  }
  if (settings.saveOption == 2 && !settings.password.empty()) {
    query("#password").json_val(Panekit::Engine::HtmlValue(settings.password));
  }
  // The page holds the password now; the view keeps no copy of its own.
  const int option = settings.saveOption;
  settings.Wipe();
  const char* checked = option == 2   ? "#opt-save-email-and-password"
                        : option == 1 ? "#opt-save-email"
                                      : "#opt-save-nothing";
  query(checked).set_state(kStateChecked, 0, true);
}

void InkpactLoginView::CheckSignInForm() {
  Enable("#sign-in", !Value("#e-mail").empty() && !Value("#password").empty());
}

void InkpactLoginView::CheckAccountForm() {
  Enable("#create-free-account", Checked("#i-agree") && !Value("#name").empty() && !Value("#e-mail-new").empty() &&
                                     !Value("#password-new").empty() && !Value("#confirm-password-new").empty());
}

void InkpactLoginView::SignIn() {
  const std::wstring email = Value("#e-mail");
  const std::wstring password = Value("#password");
  login_->signInSignal(email, password);
}

void InkpactLoginView::CreateAccount() {
  login_->createAccountSignal(Value("#name"), Value("#e-mail-new"), Value("#password-new"),
                              Value("#confirm-password-new"), Checked("#i-agree"));
}

int InkpactLoginView::HandleEvent(const Panekit::Engine::Element&, Panekit::BehaviorEventParams& params) {
  namespace Event = Panekit::BehaviorEvent;
  const Panekit::Engine::Element& element = params.he;
  switch (params.cmd) {
    case Event::ButtonClick:
      if (Is(element, "#close"))
        login_->closeSignal();
      else if (Is(element, "#sign-in"))
        SignIn();
      else if (Is(element, "#create-free-account"))
        CreateAccount();
      break;
    case Event::ButtonStateChanged:
      if (Is(element, "#i-agree")) CheckAccountForm();
      break;
    case Event::EditValueChanged:
      CheckAccountForm();
      CheckSignInForm();
      break;
    case Event::HyperlinkClick:
      if (Is(element, "#forgot-password"))
        login_->forgotPasswordSignal();
      else if (Is(element, "#terms"))
        login_->termsSignal();
      break;
    default: break;
  }
  return 0;
}

int InkpactLoginView::HandleKey(const Panekit::Engine::Element& element, Panekit::KeyParams& params) {
  if (params.command != Panekit::KeyCommand::Down) return 0;
  if (params.keyCode == Platform::Ui::VirtualKey::Escape) {
    Cancel();
  } else if (params.keyCode == Platform::Ui::VirtualKey::Return) {
    const Panekit::Engine::Element& target = params.target.IsNull() ? element : params.target;
    if (Is(target, "#password") && !Disabled("#sign-in")) {
      SignIn();
    } else if (Is(target, "#confirm-password-new") && !Disabled("#create-free-account")) {
      CreateAccount();
    }
  }
  return 0;
}

std::wstring InkpactLoginView::Value(const std::string& selector) const {
  const Panekit::Engine::HtmlValue value = query(selector).json_val();
  const auto* text = std::get_if<std::wstring>(&value);
  return text == nullptr ? std::wstring() : *text;
}

bool InkpactLoginView::Is(const Panekit::Engine::Element& element, const std::string& selector) const {
  const auto found = query(selector);
  return !element.IsNull() && found.size() != 0 && found.first().Id() == element.Id();
}

bool InkpactLoginView::Checked(const std::string& selector) const {
  const auto found = query(selector);
  return found.size() != 0 && found.get_state(kStateChecked);
}

bool InkpactLoginView::Disabled(const std::string& selector) const {
  const auto found = query(selector);
  return found.size() == 0 || found.get_state(kStateDisabled);
}

void InkpactLoginView::Enable(const std::string& selector, bool enabled) {
  if (enabled) {
    query(selector).set_state(0, kStateDisabled, true);
  } else {
    query(selector).set_state(kStateDisabled, 0, true);
  }
}

}  // namespace Webpane
