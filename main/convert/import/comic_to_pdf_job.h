#pragma once
// Turns a comic-book archive into a new PDF file on a worker thread: one page per member image,
// in the order of the members' names, each page exactly the size of its image at the resolution
// the image file states. Members that are not images become blank pages of the template's size;
// an archive without members gives a copy of the template. The job is the progress dialog's model
// and future: its events are raised on the worker thread.
//
// Nothing is written unless the whole book was read and built: a damaged archive, a member past
// the size bounds, a missing template or a cancel (also one arriving during the save, which goes
// through the atomic-write helper) answer false and leave no file at the target.
//
// Construct, Start (or call Run on the calling thread), wait for IsDone, read IsConverted;
// the destructor joins the worker.

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "common/observer/future.h"
#include "common/observer/progress_model.h"
#include "main/convert/import/archive_reader.h"

namespace Core {
class SaveContext;
}

namespace Converter::Import {

class ComicToPdfJob : public ObserverGUI::ProgressModel, public ObserverGUI::Future {
 public:
  // `templatePath` is the blank document new pages are copied from; extracted members go to a
  // folder of their own under `temporaryFolder`, removed when the job ends.
  ComicToPdfJob(std::filesystem::path source, std::filesystem::path target, std::filesystem::path templatePath,
                std::filesystem::path temporaryFolder);
  ~ComicToPdfJob() override;
  ComicToPdfJob(const ComicToPdfJob&) = delete;
  ComicToPdfJob& operator=(const ComicToPdfJob&) = delete;

  void Start();
  // The worker body: false when cancelled or when nothing could be written.
  bool Run();

  bool IsConverted() const { return converted_.load(); }
  // Why the archive could not be read (None when it could, or was cancelled).
  ArchiveReader::Error GetError() const { return error_.load(); }

  // Pages done over the member count, in whole per cent.
  int GetProgress() const override;
  bool HasText() const override { return true; }
  // "Page 3 of 10 - " once the members are known, else empty.
  std::wstring GetText() const override;

  bool IsDone() const override { return done_.load(); }
  bool IsCancellable() const override { return true; }
  bool Cancel() override;
  bool IsCancelled() const override { return cancelled_.load(); }

 private:
  bool Finish(bool result);

  const std::filesystem::path source_, target_, template_, temporary_;
  // Looked up on the constructing (GUI) thread.
  const std::wstring pageText_, ofText_;
  std::atomic<bool> converted_{false}, cancelled_{false}, done_{false};
  std::atomic<int> pagesDone_{0}, memberCount_{-1};
  std::atomic<ArchiveReader::Error> error_{ArchiveReader::Error::None};
  std::mutex saveLock_;
  Core::SaveContext* save_ = nullptr;  // the save running, under saveLock_
  std::jthread thread_;
};

// Runs the job under the modal progress dialog ("Converting from ComicBook document. Please
// wait...", Stop cancels) and answers whether the PDF file was written. The template is
// "Templates/Empty.template" beside the program. GUI thread only.
bool ConvertComicBookToPdf(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace Converter::Import
