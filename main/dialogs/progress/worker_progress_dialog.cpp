#include "main/dialogs/progress/worker_progress_dialog.h"

#include <algorithm>
#include <cmath>

#include "core/objects/base/thread.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/event.h"
#include "platform/ui/gui_thread.h"

namespace Dialogs {

namespace {

Platform::Ui::DialogTemplate ProgressTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 279;
  layout.height = 29;
  layout.controls = {
      {ProgressDialog::BarId, ControlKind::ProgressBar, L"", 7, 7, 203, 15},
      {ProgressDialog::StopId, ControlKind::PushButton, L"-", 219, 7, 53, 15},
  };
  return layout;
}

}  // namespace

ProgressDialog::ProgressDialog(Core::Thread* worker, Platform::Event* ready, bool closable,
                               Platform::Ui::Window* parent)
    : SkinDialog(ProgressTemplate(), parent),
      closable(closable),
      worker_(worker),
      ready_(ready),
      alive_(std::make_shared<std::atomic<bool>>(true)) {}

ProgressDialog::~ProgressDialog() { alive_->store(false); }

int ProgressDialog::BarPosition(float percent) {
  if (!(percent > 0.0f)) return 0;  // NaN too
  if (percent >= 100.0f) return 100;
  return static_cast<int>(std::trunc(percent));
}

void ProgressDialog::PostToDialog(std::function<void()> task) {
  std::weak_ptr<std::atomic<bool>> alive = alive_;
  Platform::Ui::GuiThread::Post([alive, task = std::move(task)] {
    const auto flag = alive.lock();
    if (flag && flag->load()) task();
  });
}

void ProgressDialog::PostPercent(float percent) {
  const int position = BarPosition(percent);
  PostToDialog([this, position] { SetItemPosition(BarId, position); });
}

void ProgressDialog::SetTitle(const std::wstring& text) {
  PostToDialog([this, text] { SetCaption(text); });
}

void ProgressDialog::SetProgressText(const std::wstring& text) {
  PostToDialog([this, text] { SetItemText(BarId, text); });
}

void ProgressDialog::PostCloseRequest() {
  PostToDialog([this] { OnClose(); });
}

void ProgressDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetItemText(StopId, DialogText(L"IDS_STOP", L"Stop"));
  if (ready_) ready_->Set();
  UpdateDialogFont();
  if (!closable.load()) {
    ShowItem(StopId, false);
    Math::RECT bar = ItemRect(BarId);
    bar.right += BarWidening;
    MoveItem(BarId, bar);
    SetCloseBox(false);
  }
}

void ProgressDialog::StopWorker() {
  EnableItem(StopId, false);
  // The worker only posts, so it never waits for this thread while this thread waits for it.
  if (worker_) worker_->Stop();
  EndDialog(Platform::Ui::DialogResult::Ok);
}

bool ProgressDialog::OnCommand(int id) {
  if (id == StopId) {
    if (closable.load()) StopWorker();
    return true;
  }
  if (id == Platform::Ui::DialogResult::Cancel) {
    if (closable.load()) EndDialog(Platform::Ui::DialogResult::Cancel);
    return true;
  }
  return SkinDialog::OnCommand(id);
}

void ProgressDialog::OnClose() {
  if (closable.load()) StopWorker();
}

}  // namespace Dialogs
