#include "main/commands/compare_manager.h"

#include <memory>

#include "main/dialogs/dialog_text.h"
#include "main/dialogs/progress_dialog.h"
#include "platform/timer_service.h"

namespace {

constexpr int kCompareTimer = 2418;
constexpr unsigned kCompareTimerPeriod = 50;

}  // namespace

bool CompareManager::Run(const CompareRequest& request) {
  ObserverGUI::Controls::ProgressDialog progress(&comparison_, &comparison_);
  progress.SetText(DialogText(L"IDC_COMPARE_DLG_TITLE", L"Compare Documents"));
  progress.AddActionHandler([this, request] { comparison_.Start(request); });
  const std::shared_ptr<Platform::TimerService> timers = Platform::TimerService::Current();
  if (timers) timers->Set(kCompareTimer, kCompareTimerPeriod, [this](int) { comparison_.OnTimer(); });
  progress.DoModal();
  if (timers) timers->Kill(kCompareTimer);
  progress.Detach();
  return comparison_.GetResult() != -1;
}
