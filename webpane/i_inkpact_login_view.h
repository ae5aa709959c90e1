#pragma once
// What the sign-in dialog's presenter sees of its view: the user's requests as signals, and the
// two ways to end the dialog.

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include <string>

#include "panekit/interfaces/framework_types.h"

namespace Webpane {

class IInkpactLoginView {
 public:
  using CloseSignal = boost::signals2::signal<void()>;
  using SignInSignal = boost::signals2::signal<void(const std::wstring& email, const std::wstring& password)>;
  using CreateAccountSignal =
      boost::signals2::signal<void(const std::wstring& name, const std::wstring& email, const std::wstring& password,
                                   const std::wstring& confirmation, bool agreed)>;

  IInkpactLoginView() = default;
  IInkpactLoginView(const IInkpactLoginView&) = default;
  IInkpactLoginView& operator=(const IInkpactLoginView&) = default;

  virtual boost::signals2::connection AttachOnClose(const CloseSignal::slot_type& slot) = 0;
  virtual boost::signals2::connection AttachOnSignIn(const SignInSignal::slot_type& slot) = 0;
  virtual boost::signals2::connection AttachOnCreateAccount(const CreateAccountSignal::slot_type& slot) = 0;
  virtual boost::signals2::connection AttachOnForgotPassword(const CloseSignal::slot_type& slot) = 0;
  virtual boost::signals2::connection AttachOnTerms(const CloseSignal::slot_type& slot) = 0;
  // Ends the dialog with 2.
  virtual void Cancel() = 0;
  // Remembers what the page shows, as its options say, and ends the dialog with 1.
  virtual void Accept() = 0;
  virtual Panekit::WindowHandle GetWindowHandler() = 0;

 protected:
  ~IInkpactLoginView() = default;
};

}  // namespace Webpane
