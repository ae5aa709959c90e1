/*
 * Runs a text paginator on a worker thread under a modal progress window and tells a stop from a
 * failure. PourTextWithProgress starts the job from a handler of the dialog, and joins it before
 * reading the result. The threads meet in the job's atomic values. Cancelling only sets a flag,
 * which the progress callback reads after each page, so the page in hand is still finished.
 */
#include "main/document/text/text_pouring_job.h"

#include <boost/signals2/connection.hpp>
#include <cmath>
#include <utility>

#include "core/objects/base/caught_exception.h"
#include "main/dialogs/progress/progress_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/ui/gui_thread.h"

namespace Documents {

TextPouringJob::TextPouringJob(Core::Document& document, Core::Document& blank, std::wstring text,
                               TextPaginator::AbsentFontNotice absentFont)
    : paginator_(document, blank, std::move(text), std::move(absentFont), [this](float percent) {
        const int whole = static_cast<int>(std::floor(percent));
        // Fires only when the whole per cent changes: 41.2 followed by 41.9 gives 41 twice and one
        // event.
        if (whole != percent_.exchange(whole))
          ObserverGUI::ProgressModel::Fire(ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>(this));
        return !IsCancelled();
      }) {}

TextPouringJob::~TextPouringJob() {
  Cancel();
  if (thread_.joinable()) thread_.join();
}

void TextPouringJob::Start() {
  thread_ = std::jthread([this] { Run(); });
}

void TextPouringJob::Join() {
  if (thread_.joinable()) thread_.join();
}

bool TextPouringJob::Run() {
  bool poured = false;
  try {
    poured = paginator_.Run() && !IsCancelled();
  } catch (...) {
    // An exception that left the worker's function would end the program, so it is logged and the
    // text counts as not poured.
    Core::LogCaught("main/document", "a text was not poured onto pages");
  }
  // Stored before done_, so that whoever sees the job done also reads its final result.
  poured_ = poured;
  done_ = true;
  ObserverGUI::Future::Fire({this, PropertyDone});
  return poured;
}

bool TextPouringJob::Cancel() {
  // The exchange lets only the first of several calls fire the event and return true.
  if (done_.load() || cancelled_.exchange(true)) return false;
  ObserverGUI::Future::Fire({this, PropertyCancelled});
  return true;
}

namespace {

thread_local bool stoppedPouring = false;

// A close of the window asks the job to stop, so that a close request from outside ends a pouring
// as it ends any other modal; the window then ends once the job has.
class PouringProgressDialog : public ObserverGUI::Controls::ProgressDialog {
 public:
  explicit PouringProgressDialog(TextPouringJob& job) : ProgressDialog(&job, &job), job_(job) {}

 protected:
  void OnClose() override {
    job_.Cancel();
    ProgressDialog::OnClose();
  }

 private:
  TextPouringJob& job_;
};

}  // namespace

bool PourTextWithProgress(Core::Document& document, Core::Document& blank, const std::wstring& text,
                          TextPaginator::AbsentFontNotice absentFont) {
  TextPouringJob job(document, blank, text, std::move(absentFont));
  if (!Platform::Ui::GuiThread::IsCurrent()) return job.Run();
  PouringProgressDialog dialog(job);
  dialog.SetText(Dialogs::DialogText(L"IDS_CONVERT_FROM_TEXT", L"Converting from text document. Please wait..."));
  boost::signals2::scoped_connection started = dialog.AddActionHandler([&job] { job.Start(); });
  dialog.DoModal();
  // The job has ended before the documents are looked at again.
  job.Cancel();
  job.Join();
  dialog.Detach();
  const bool poured = job.IsDone() && job.IsPoured();
  stoppedPouring = !poured && job.IsCancelled();
  return poured;
}

bool TakeStoppedPouring() { return std::exchange(stoppedPouring, false); }

}  // namespace Documents
