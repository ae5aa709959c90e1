#pragma once
// Builds a document of the marked parts of pages on a worker thread: the request's copy is
// loaded, every page not marked is deleted, and each marked page, in page order, is cut down to its
// rectangle (content outside deleted or trimmed, annotations that neither meet nor lie inside it
// deleted), given the rectangle as its crop box and turned against the view's rotation, so that it
// shows upright as it did in the view. Form XObjects and images crossing an edge are cut when every
// page is done, and only those drawn once: cutting a shared one would spoil its other uses.
//
// Progress runs over the pages, each in quarters; Cancel stops after the step in hand. The pages
// completed before a cancel can be kept (KeepCompletedPages); the GUI thread decides, the worker
// never asks. The destructor waits for the worker.

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "common/observer/future.h"
#include "common/observer/progress_model.h"
#include "core/page/copy/cropped_form_entry.h"
#include "core/page/copy/cropped_image_use.h"
#include "main/document/pages/crop_request.h"

namespace Core {
class Document;
}

namespace Documents {

class CropedDocumentCreator : public ObserverGUI::ProgressModel, public ObserverGUI::Future {
 public:
  // Makes the empty document the copy is loaded into.
  using DocumentMaker = std::function<std::unique_ptr<Core::Document>()>;

  CropedDocumentCreator(CropRequest request, DocumentMaker make);
  ~CropedDocumentCreator() override;
  CropedDocumentCreator(const CropedDocumentCreator&) = delete;
  CropedDocumentCreator& operator=(const CropedDocumentCreator&) = delete;

  // The worker thread running Run; a second start waits for the first run.
  void Start();
  void Wait();
  // The job itself; false when it had run already.
  bool Run();

  int GetProgress() const override { return static_cast<int>(progress_.load()); }
  bool HasText() const override { return false; }
  std::wstring GetText() const override { return {}; }
  bool IsDone() const override { return done_.load(); }
  bool IsCancellable() const override { return true; }
  // False once done or cancelled.
  bool Cancel() override;
  bool IsCancelled() const override { return cancelled_.load(); }

  // The pages cut completely; after a cancel, the pages from there on are unfinished.
  int GetCompletedPages() const { return completed_; }
  // After a cancel: the unfinished pages go, or with `keep` unset the whole result.
  void KeepCompletedPages(bool keep);
  // Null when the copy could not be loaded or the result was dropped.
  Core::Document* GetResult() const { return result_.get(); }
  std::unique_ptr<Core::Document> TakeResult() { return std::move(result_); }
  const CropRequest& GetRequest() const { return request_; }

 private:
  void SetProgress(float value);
  bool LoadPagesToCrop();
  // False when cancelled at one of its steps.
  bool CropPage(int index, const Math::Rectangle& area, float start, float step);
  void CropForms();
  void CropImages();

  CropRequest request_;
  DocumentMaker make_;
  std::unique_ptr<Core::Document> result_;
  std::vector<Core::CroppedFormEntry> formEntries_;
  std::vector<Core::CroppedImageUse> imageUses_;
  int completed_ = 0;
  std::atomic<float> progress_{0.0f};
  std::atomic<bool> done_{false};
  std::atomic<bool> cancelled_{false};
  std::thread thread_;
};

}  // namespace Documents
