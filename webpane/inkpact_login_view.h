#pragma once
// The sign-in dialog's view: the sign-in form (filled from what was remembered) and the new
// account form, each button enabled only while its fields hold text. It talks to no service: every
// request of the user is a signal for the presenter.

#include <memory>
#include <string>

#include "panekit/view/html_view.h"
#include "webpane/i_inkpact_login_view.h"

namespace Webpane {

namespace detail {
struct InkpactLoginState;
// Holds the state, which is made before the HtmlView part and goes after it.
class InkpactLoginViewBase {
 protected:
  InkpactLoginViewBase();
  ~InkpactLoginViewBase();
  std::unique_ptr<InkpactLoginState> login_;
};
}  // namespace detail

class InkpactLoginView : public detail::InkpactLoginViewBase, public Panekit::HtmlView, public IInkpactLoginView {
 public:
  InkpactLoginView(Panekit::WindowHandle parent, const std::wstring& page, const Parameters& parameters);
  InkpactLoginView(const InkpactLoginView&) = delete;
  InkpactLoginView& operator=(const InkpactLoginView&) = delete;
  ~InkpactLoginView() override;

  boost::signals2::connection AttachOnClose(const CloseSignal::slot_type& slot) override;
  boost::signals2::connection AttachOnSignIn(const SignInSignal::slot_type& slot) override;
  boost::signals2::connection AttachOnCreateAccount(const CreateAccountSignal::slot_type& slot) override;
  boost::signals2::connection AttachOnForgotPassword(const CloseSignal::slot_type& slot) override;
  boost::signals2::connection AttachOnTerms(const CloseSignal::slot_type& slot) override;
  void Cancel() override;
  void Accept() override;
  Panekit::WindowHandle GetWindowHandler() override { return HtmlView::GetWindowHandler(); }

  // A close with a result is the answer; one without (the close box) is a cancel.
  void Close(int result) override;
  using HtmlView::Close;
  void OnClose() override;

  int HandleEvent(const Panekit::Engine::Element& element, Panekit::BehaviorEventParams& params) override;
  int HandleKey(const Panekit::Engine::Element& element, Panekit::KeyParams& params) override;

 private:
  void PageLoaded();
  void FillFromSettings();
  void CheckSignInForm();
  void CheckAccountForm();
  void SignIn();
  void CreateAccount();
  std::wstring Value(const std::string& selector) const;
  bool Is(const Panekit::Engine::Element& element, const std::string& selector) const;
  bool Checked(const std::string& selector) const;
  bool Disabled(const std::string& selector) const;
  void Enable(const std::string& selector, bool enabled);
};

}  // namespace Webpane
