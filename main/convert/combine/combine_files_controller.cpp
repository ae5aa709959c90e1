/*
 * Runs loading and combining on one worker thread at a time and moves the dialog between its
 * states. A worker leaves the rows and the state alone and posts tasks to the GUI thread, the last
 * of which joins the thread and goes idle or ends the dialog. Stop and Cancel only raise flags and
 * tell the job; the worker then winds down through that same last task.
 */
#include "main/convert/combine/combine_files_controller.h"

#include <utility>

namespace Converter::Combine {

namespace fs = std::filesystem;

// work_ reads the folder from ports_, not from the parameter, which has been moved from by then;
// this relies on ports_ being declared before work_.
CombineFilesController::CombineFilesController(Ports ports) : ports_(std::move(ports)), work_(ports_.workParent) {}

CombineFilesController::~CombineFilesController() {
  // Dropped first, so tasks still queued find the token expired and do not touch the members being
  // destroyed. The join comes last, once the worker has been told to stop.
  alive_.reset();
  stop_ = true;
  close_ = true;
  if (job_) job_->Close();
  Join();
}

void CombineFilesController::Post(std::function<void()> task) {
  if (!ports_.post) return;
  ports_.post([alive = aliveToken_, task = std::move(task)] {
    if (alive.lock()) task();
  });
}

void CombineFilesController::Join() {
  if (worker_.joinable()) worker_.join();
}

CombineFilesController::Controls CombineFilesController::GetControls() const {
  const bool idle = state_ == State::Idle;
  const std::size_t rows = list_.Size();
  Controls controls;
  controls.addFiles = controls.addFolder = idle;
  controls.addOpenedFiles = idle && ports_.hasOpenDocuments && ports_.hasOpenDocuments();
  controls.moveUp = controls.moveDown = idle && rows >= 2;
  controls.remove = controls.removeAll = controls.attachments = controls.combine = idle && rows >= 1;
  controls.list = idle;
  controls.stop = !idle && state_ != State::Ended;
  controls.progressShown = controls.stop;
  return controls;
}

void CombineFilesController::AddFiles(std::vector<fs::path> paths) {
  if (state_ != State::Idle || paths.empty()) return;
  state_ = State::Loading;
  stop_ = false;
  if (ports_.changed) ports_.changed();
  // The old thread must have been joined here, as assigning over a joinable std::thread terminates
  // the program; Finished ensures it by joining before the state returns to Idle.
  worker_ = std::thread([this, paths = std::move(paths)] {
    CombineFileList::LoadFiles(
        paths, stop_, ports_.load,
        [this](CombineRow row) {
          auto shared = std::make_shared<CombineRow>(std::move(row));
          Post([this, shared] {
            list_.Add(std::move(*shared));
            if (ports_.changed) ports_.changed();
          });
        },
        [this](int percent) {
          if (ports_.progress) Post([this, percent] { ports_.progress(percent); });
        });
    // close_ is read when the task runs, not when it is posted, so a Cancel made in between still
    // ends the dialog.
    Post([this] { Finished(close_.load()); });
  });
}

void CombineFilesController::AddOpenedFiles() {
  if (state_ != State::Idle || !ports_.openDocuments) return;
  for (const auto& [document, title] : ports_.openDocuments())
    if (document) list_.Add(CombineFileList::DocumentRow(*document, title));
  if (ports_.changed) ports_.changed();
}

void CombineFilesController::Combine(bool convertAttachments) {
  if (state_ != State::Idle || list_.Size() == 0) return;
  state_ = State::Combining;
  stop_ = false;
  if (ports_.changed) ports_.changed();
  // Copied, not moved, so that another combine can start after a failed one.
  CombineJobPorts ports = ports_.job;
  ports.progress = [this](int percent) {
    if (ports_.progress) Post([this, percent] { ports_.progress(percent); });
  };
  job_ = std::make_unique<CombineJob>(list_.Rows(), convertAttachments, std::move(ports), work_);
  worker_ = std::thread([this] {
    const CombineJob::Outcome outcome = job_->Run();
    Post([this, outcome] {
      // The worker must be over before the job it ran in is read and destroyed.
      Join();
      copied_.insert(copied_.end(), job_->CopiedDocuments().begin(), job_->CopiedDocuments().end());
      if (outcome == CombineJob::Outcome::Completed) resultPath_ = job_->ResultPath();
      job_.reset();
      if (ports_.combined) ports_.combined(outcome);
      // A failure returns to Idle with the rows kept; other outcomes end the dialog.
      Finished(outcome != CombineJob::Outcome::Failed);
    });
  });
}

void CombineFilesController::Finished(bool endDialog) {
  Join();
  state_ = endDialog ? State::Ended : State::Idle;
  if (ports_.changed) ports_.changed();
  if (endDialog && ports_.end) ports_.end();
}

void CombineFilesController::Stop() {
  stop_ = true;
  if (job_) job_->Stop();
}

bool CombineFilesController::Cancel() {
  if (state_ == State::Idle || state_ == State::Ended) {
    state_ = State::Ended;
    if (ports_.end) ports_.end();
    return true;
  }
  close_ = true;
  stop_ = true;
  if (job_) job_->Close();
  return false;
}

}  // namespace Converter::Combine
