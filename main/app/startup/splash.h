#pragma once
// The splash holder of the start-up: shows the splash window until the start-up command is done.
// While it is shown, a modal (a document's password prompt) closes it first and shows it again
// once the modal is over, so nothing covers the prompt. GUI thread only.

#include <memory>

#include "main/dialogs/skin/splash_dialog.h"
#include "platform/ui/modal.h"

namespace App {

class Splash {
 public:
  explicit Splash(Dialogs::SplashDialog::PictureLoader loader);
  ~Splash();
  Splash(const Splash&) = delete;
  Splash& operator=(const Splash&) = delete;

  // Makes the splash window when there is none, shows it and pushes it to the screen.
  void Show();
  // Hides the window and releases it.
  void Close();
  bool IsShown() const { return shown_; }
  // The window while one exists.
  Dialogs::SplashDialog* Dialog() const { return dialog_.get(); }

 private:
  void Open();
  void Release();

  Dialogs::SplashDialog::PictureLoader loader_;
  std::unique_ptr<Dialogs::SplashDialog> dialog_;
  bool shown_ = false;
  bool watching_ = false;
  Platform::Ui::Modal::Watch previousWatch_;
};

}  // namespace App
