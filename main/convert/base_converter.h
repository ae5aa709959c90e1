#pragma once
// The driver under every converter that turns chosen pages of an open document into another
// format. It is the job's progress model and future, so a progress dialog can show and stop it,
// and runs the conversion on a worker thread of its own: BeginConversion, then for each chosen
// page in the given order (duplicates allowed) load, ProcessPage and release (a page with unsaved
// changes stays loaded), then EndConversion, which also runs after a cancel or a failed page.
//
// A page's progress is folded from three stages (load 0.2, analysis 0.3, conversion 0.5) into one
// percentage that never goes backwards; a stage announces itself only when it moves the whole by
// a point or reaches 100, so a page reporting thousands of small steps costs few events.
//
// An exception escaping a step is reported once through the port and ends the conversion as a
// cancel would (EndConversion still runs). Questions go through the port too: the worker waits
// for the GUI thread's answer while the dialog stays open, and Join ends such a wait rather than
// waiting on it.
//
// GUI thread: construct, Start (from the dialog's start signal), Cancel, the progress readers,
// Join, destroy. Worker thread: Run and every virtual step. A derived converter calls Join first
// in its destructor, so the worker never runs into a half-destroyed object.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "common/observer/future.h"
#include "common/observer/progress_model.h"
#include "main/convert/page_data.h"

namespace Core {
class Document;
class Page;
}  // namespace Core

namespace Converter {

class ConversionPort;

namespace DocumentAnalyzer {
class DocumentStatistics;
class PageStatistics;
}  // namespace DocumentAnalyzer

class BaseConverter : public ObserverGUI::ProgressModel, public ObserverGUI::Future {
 public:
  // The analysis stage's progress, in per cent.
  using ProgressCallback = std::function<void(const float&)>;

  static constexpr float kLoadWeight = 0.2f, kExtractionWeight = 0.3f, kConversionWeight = 0.5f;

  // `statistics` may be null (no recognition); the document and the port outlive the converter.
  BaseConverter(Core::Document& document, std::vector<int> pageIndices,
                std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics, ConversionPort& port);
  ~BaseConverter() override;
  BaseConverter(const BaseConverter&) = delete;
  BaseConverter& operator=(const BaseConverter&) = delete;

  // --- Progress model ---
  int GetProgress() const override;
  bool HasText() const override { return true; }
  // The current page's label in quotation marks and its place in the job: "iv" (Page 3 of 10).
  std::wstring GetText() const override;

  // --- Future ---
  bool IsDone() const override { return done_.load(); }
  bool IsCancellable() const override { return true; }
  // False when already cancelled or done.
  bool Cancel() override;
  bool IsCancelled() const override { return cancelled_.load(); }

  // Starts the worker thread once; later calls do nothing.
  void Start();
  // Waits for the worker. Questions it asks meanwhile are given up (answered Cancel), also one
  // it is already waiting on: the GUI thread that would answer them is the one waiting here.
  void Join();
  // The worker's body; true when the page loop ran. Tests call it on their own thread.
  bool Run(std::stop_token stop = {});
  // The elements and shown strings of one page that a conversion keeping records of each of them
  // takes (GetPageElementCap); those after them are left out, with a repair noted.
  static constexpr std::size_t kMaxPageElements = std::size_t{1} << 16;

  // Opens the converted result (GUI thread, after the dialog closed); nothing by default.
  virtual void OpenResult() {}

  const std::vector<int>& GetPageIndices() const { return pageIndices_; }
  // The page's statistics when the conversion recognises images; null otherwise.
  std::shared_ptr<DocumentAnalyzer::PageStatistics> GetPageStatistics(int pageIndex) const;
  // Whether the conversion recognises images: asked to, the pages hold images, and an engine is
  // installed. Without one, `install` (may be empty) is run once to offer it; when there is still
  // none, the statistics' OCR switch is turned off, so the pages convert without recognition.
  // GUI thread, from a converter's constructor.
  bool EnsureOCREngine(const std::function<void()>& install);
  bool UsesOcr() const;

 protected:
  // False ends the conversion at once, without EndConversion.
  virtual bool BeginConversion() = 0;
  // The most elements and shown strings of a page the conversion loads (0 for all of them): one
  // that keeps records of every element, a thousand bytes and more each, takes kMaxPageElements,
  // so that a page of millions of elements (a few kilobytes of repeated operators) stays bounded.
  virtual std::size_t GetPageElementCap() const { return 0; }
  // Collects the page's elements into a PageData, reports the analysis done and, unless
  // cancelled, hands it to ConvertPage.
  virtual void ProcessPage(Core::Page& page, int pageIndex, const ProgressCallback& progress);
  virtual void ConvertPage(PageData& data) = 0;
  virtual void EndConversion() = 0;

  // Stage reporting from the worker thread: the load as a fraction, the analysis in per cent,
  // the conversion of the page as a fraction 0..1 (what converters call during ConvertPage).
  void SetLoadProgress(float fraction);
  void SetExtractionProgress(const float& percent);
  void SetProgress(float fraction);

  // From EndConversion: whether the output stays. True when not cancelled; after a cancel false
  // without `ask`, else the user's answer to the keep-it question.
  bool ConfirmSaveAfterCancel(bool ask);

  // The port, for the converters' own messages, with the stop of the running conversion.
  void ShowMessage(const std::wstring& text, unsigned iconKind);
  int Ask(const std::wstring& text, const std::vector<int>& buttons, unsigned iconKind);

  Core::Document& GetDocument() const { return document_; }

 private:
  enum Stage { kLoad, kExtraction, kConversion };
  // The overall percentage of the fields, not truncated; the caller holds the lock.
  double Overall() const;
  // Stores a stage's fraction when it moves the whole by a point or reaches 100, then announces it.
  void SetStage(Stage stage, float fraction);
  // The whole page counts as done.
  void CompletePage();
  void NextPage(int pageIndex);
  // Runs a step; an exception is reported once and cancels the conversion. False on an exception.
  bool Guard(const std::function<void()>& step);
  // Shows the first failure of the conversion; later ones are left out.
  void Report(const std::wstring& text);
  void Finish();

  Core::Document& document_;
  ConversionPort& port_;
  std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics_;
  const std::vector<int> pageIndices_;
  std::atomic<bool> done_{false};
  std::atomic<bool> cancelled_{false};
  bool reported_ = false;  // worker thread only
  std::stop_token stop_;  // worker thread only

  mutable std::recursive_mutex progressLock_;
  unsigned pagesDone_ = 0;
  int currentPage_ = -1;
  float fractions_[3] = {0, 0, 0};

  std::jthread worker_;
};

}  // namespace Converter
