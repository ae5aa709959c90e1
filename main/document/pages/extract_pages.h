#pragma once
// The job that writes chosen pages of an open document into a new file: a full copy of the source
// (its unsaved changes saved into it, else its file copied), from which every page not chosen is
// deleted before it is saved again. Everything else of the source stays: information, outlines,
// form fields, attachments, security. Progress runs 0, 25 after the copy, 50 after the deletions,
// then on by 5 per save step plus a twentieth of the running step. Each save gets a save context
// of its own, so that the end of the first save does not end the job for its progress dialog.
//
// Started once its progress dialog is up; a second start waits for the first run. The destructor
// waits for the thread. The target stays as the copy left it when a later step fails.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "common/observer/future.h"
#include "common/observer/progress_model.h"
#include "core/objects/write/save_context.h"

namespace Core {
class Document;
}

namespace Documents {

class PDFDocument;

class ExtractPages : public ObserverGUI::ProgressModel, public ObserverGUI::Future {
 public:
  // Makes the empty document the copy is loaded into.
  using DocumentMaker = std::function<std::unique_ptr<Core::Document>()>;

  ExtractPages(PDFDocument& source, std::vector<unsigned> pages, std::filesystem::path target, DocumentMaker make);
  ~ExtractPages() override;
  ExtractPages(const ExtractPages&) = delete;
  ExtractPages& operator=(const ExtractPages&) = delete;

  // The worker thread running Run.
  void Start();
  // Waits for the worker.
  void Wait();
  // The job itself; false when it had run already.
  bool Run();

  int GetProgress() const override;
  bool HasText() const override { return false; }
  std::wstring GetText() const override { return {}; }
  bool IsDone() const override { return done_.load(); }
  bool IsCancellable() const override { return true; }
  // False once done or cancelled; else the running save stops at its next item.
  bool Cancel() override;
  bool IsCancelled() const override { return cancelled_.load(); }
  void SetProgress(float value);

  const std::filesystem::path& GetTargetPath() const { return target_; }
  bool Succeeded() const { return succeeded_.load(); }

 private:
  bool CopySource(Core::SaveContext& context);
  // The context of the save now running; the first save's until the second starts.
  Core::SaveContext& CurrentSave() const;

  PDFDocument& source_;
  std::vector<unsigned> pages_;
  std::filesystem::path target_;
  DocumentMaker make_;
  mutable std::mutex lock_;
  mutable float stageValue_ = 0.0f;
  mutable int lastSaveStep_ = Core::SaveContext::StepNone;
  Core::SaveContext copySave_;
  Core::SaveContext finalSave_;
  std::atomic<bool> finalSaveStarted_{false};
  std::atomic<bool> done_{false};
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> succeeded_{false};
  std::thread thread_;
};

}  // namespace Documents
