/*
 * Runs a comparison on its worker while a modal progress dialog holds the GUI thread, with a timer
 * carrying the worker's progress into the dialog. The free function starts the worker first and
 * then hands over to the manager, which kills the timer and stops the worker before it reads the
 * result. A start that fails returns false without the dialog being run.
 */
#include "main/commands/compare/compare_manager.h"

#include <memory>

#include "core/objects/base/thread.h"
#include "main/command/command_ids.h"
#include "main/dialogs/progress/worker_progress_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/event.h"
#include "platform/timer_service.h"

namespace Commands {

namespace {

constexpr unsigned kCompareTimerPeriod = 50;

}  // namespace

void CompareManager::OnTimer() {
  const float progress = comparison_.GetProgress();
  progress_.SetCaption(Dialogs::DialogText(L"IDC_COMPARE_DLG_TITLE", L"Compare Documents"));
  if (static_cast<double>(progress) >= 100.0) {
    progress_.PostCloseRequest();
  } else {
    progress_.PostPercent(progress);
  }
}

bool CompareManager::Run() {
  const std::shared_ptr<Platform::TimerService> timers = Platform::TimerService::Current();
  if (timers) timers->Set(CommandId::kCompareDocuments, kCompareTimerPeriod, [this](int) { OnTimer(); });
  progress_.DoModal();
  // Killed before Run returns, because the callback captures this, which is a temporary in
  // RunComparisonWithProgress.
  if (timers) timers->Kill(CommandId::kCompareDocuments);
  // A dialog left with Esc leaves the worker running: it is stopped here, its result kept.
  comparison_.Worker().Stop();
  return comparison_.GetResult() != -1;
}

bool RunComparisonWithProgress(DocumentComparison& comparison, const CompareRequest& request) {
  Platform::Event ready(true);
  Dialogs::ProgressDialog progress(&comparison.Worker(), &ready, true);
  if (!comparison.Start(ready, request)) return false;
  return CompareManager(comparison, progress).Run();
}

}  // namespace Commands
