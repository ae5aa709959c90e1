/*
 * A modal watch takes the window down when a modal starts and puts it back when the modal ends;
 * shown_ stays true across that gap, dialog_ does not.
 */
#include "main/app/startup/splash.h"

#include "platform/ui/gui_thread.h"

namespace App {

Splash::Splash(Dialogs::SplashDialog::PictureLoader loader) : loader_(std::move(loader)) {}

Splash::~Splash() { Close(); }

void Splash::Open() {
  if (!dialog_) dialog_ = std::make_unique<Dialogs::SplashDialog>(loader_);
  dialog_->Show();
  // Mapped and painted now: the start-up goes on without returning to the event loop.
  Platform::Ui::GuiThread::ProcessEvents();
}

void Splash::Release() {
  if (!dialog_) return;
  dialog_->Hide();
  dialog_.reset();
}

void Splash::Show() {
  Open();
  shown_ = true;
  // A second Show must not set the watch again: previousWatch_ would then hold this object's own
  // watch, and Close would put that back.
  if (watching_) return;
  watching_ = true;
  previousWatch_ = Platform::Ui::Modal::SetWatch([this](bool starting) {
    if (starting) {
      Release();
    } else if (shown_) {
      Open();
    }
  });
}

void Splash::Close() {
  Release();
  shown_ = false;
  if (!watching_) return;
  watching_ = false;
  Platform::Ui::Modal::SetWatch(std::move(previousWatch_));
  previousWatch_ = nullptr;
}

}  // namespace App
