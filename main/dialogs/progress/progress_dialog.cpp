#include "main/dialogs/progress/progress_dialog.h"

#include <algorithm>

#include "main/dialogs/skin/dialog_text.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/window_frame.h"

namespace ObserverGUI::Controls {

namespace {

Platform::Ui::DialogTemplate ProgressTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.title = L"Dialog";
  layout.width = 279;
  layout.height = 27;
  layout.controls = {{ProgressDialog::BarId, ControlKind::ProgressBar, L"", 7, 7, 203, 13},
                     {ProgressDialog::StopId, ControlKind::PushButton, L"Stop", 219, 7, 53, 13}};
  return layout;
}

}  // namespace

// What a queued close finds: the dialog, or null once it is detached or gone (GUI thread only).
struct ProgressDialog::Alive {
  ProgressDialog* dialog = nullptr;
};

ProgressDialog::ProgressDialog(ProgressModel* model, Future* future, Platform::Ui::Window* owner)
    : Dialogs::SkinDialog(ProgressTemplate(), owner), bar_(model), future_(future), alive_(std::make_shared<Alive>()) {
  alive_->dialog = this;
  future_->AddListener(this);
}

ProgressDialog::~ProgressDialog() { Detach(); }

void ProgressDialog::SetText(const std::wstring& text) {
  caption_ = text;
  if (windowMade_) SetCaption(caption_);
}

boost::signals2::connection ProgressDialog::AddActionHandler(std::function<void()> handler) {
  return initialised_.connect(std::move(handler));
}

void ProgressDialog::Detach() {
  if (listening_) future_->RemoveListener(this);
  listening_ = false;
  bar_.Detach();
  alive_->dialog = nullptr;
}

void ProgressDialog::OnInitDialog() {
  Dialogs::SkinDialog::OnInitDialog();
  closeAllowed_ = false;
  windowMade_ = true;
  SetCaption(caption_);
  SetItemText(StopId, Dialogs::DialogText(L"IDS_STOP", L"Stop"));
  if (!future_->IsCancellable()) {
    // No Stop and no close box: the bar takes the button's place.
    ShowItem(StopId, false);
    SetCloseBox(false);
    const Math::RECT bar = ItemRect(BarId), stop = ItemRect(StopId);
    MoveItem(BarId, {std::min(bar.left, stop.left), bar.top, std::max(bar.right, stop.right), bar.bottom});
  }
  bar_.Bind(*this, BarId);
  bar_.StartMarqueeIfUnbound();
  UpdateDialogFont();
  initialised_();
  // A job that was done before the window existed ends the dialog all the same.
  if (future_->IsDone()) {
    closeAllowed_ = true;
    PostRequestClose();
  }
}

bool ProgressDialog::OnCommand(int id) {
  switch (id) {
    case StopId:
      closeAllowed_ = true;
      PostRequestClose();
      return true;
    case Platform::Ui::DialogResult::Cancel:  // Escape
      CancelOrEnd();
      return true;
    default:  // Enter does not end the dialog
      return true;
  }
}

void ProgressDialog::OnClose() { RequestClose(); }

void ProgressDialog::OnMouse(const Platform::Ui::InputEvent& event) {
  if (event.kind == Platform::Ui::InputKind::ButtonDown) Platform::Ui::StartWindowMove(*this);
}

void ProgressDialog::OnPropertyChange(const Events::PropertyChangeEvent<Future>&) {
  closeAllowed_ = true;
  PostRequestClose();
}

void ProgressDialog::PostRequestClose() {
  std::weak_ptr<Alive> weak = alive_;
  Platform::Ui::GuiThread::Post([weak] {
    auto alive = weak.lock();
    if (alive && alive->dialog) alive->dialog->RequestClose();
  });
}

void ProgressDialog::RequestClose() {
  if (future_->IsCancellable() && !closeAllowed_) return;
  CancelOrEnd();
}

void ProgressDialog::CancelOrEnd() {
  if (future_->IsDone()) {
    EndDialog(Platform::Ui::DialogResult::Ok);
  } else if (!future_->IsCancelled()) {
    future_->Cancel();
  }
}

}  // namespace ObserverGUI::Controls
