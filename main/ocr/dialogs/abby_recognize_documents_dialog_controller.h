#pragma once
// Makes a copy of an open document searchable: the chosen pages are copied to the output path,
// and on a thread of its own the page loop has every page's images recognised, puts each
// recognised page where its image stood and saves the copy after every page, so that an
// interrupted run leaves the pages done so far in a file that opens.
// The recognition engine underneath is Tesseract (platform/ocr); the ABBY name is kept.

#include <filesystem>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "main/ocr/dialogs/abby_recognize_base_controller.h"
#include "main/ocr/dialogs/recognition_progress.h"
#include "main/ocr/engine/manual_reset_event.h"

namespace Core {
class Colontitle;
class Document;
class Image;
class Page;
class RasterImage;
}  // namespace Core

namespace OCR {

class ABBYRecognizeDocumentsDialogController : public ABBYRecognizeBaseController {
 public:
  ABBYRecognizeDocumentsDialogController(const RecognizeSettings& settings, bool cancellable, RecognitionUi ui);
  // Cancels a run still going and waits for its page loop.
  ~ABBYRecognizeDocumentsDialogController() override;

  // Copies the pages of `range` (indices from 0) to the output path and starts the page loop.
  void Start(Core::Document& source, const std::vector<int>& range);
  // Waits for the page loop started by Start; nothing when none was.
  void Join();

  int GetProgress() const override { return progress_.GetPercent(); }
  bool HasText() const override { return true; }
  std::wstring GetText() const override { return progress_.GetText(); }

  void Resume() override { progress_.Wake(); }
  void DoCancel() override { cancel_.Set(); }
  bool IsCanceled() const override { return cancel_.IsSet(); }
  bool OnState(ABBYOCR::State state) override;
  void OnProgress(unsigned percent) override;
  void OnMessage(const std::wstring& text) override;

  const RecognitionProgress& Progress() const { return progress_; }

 private:
  void RecognizePages(std::unique_ptr<Core::Document> output, std::vector<int> range);
  // One engine run over the images into `temporary`; the recognised document, one page for each
  // image, or none.
  std::unique_ptr<Core::Document> RecognizeImages(const std::vector<std::shared_ptr<Core::Image>>& images,
                                                  std::filesystem::path& temporary);
  void RecognizePageImages(Core::Document& output, Core::Page& page,
                           const std::vector<const Core::RasterImage*>& found);
  // The images of header and footer items not handled yet in this run.
  unsigned CountPendingHeaderFooterImages(Core::Document& output);
  // Each item's images are recognised once per run, on the first page that reaches it.
  void RecognizeHeaderFooterImages(Core::Document& output);
  void RecognizeItem(Core::Document& output, Core::Colontitle& item);

  RecognitionProgress progress_;
  ManualResetEvent cancel_;
  // By place in the manager's list: a save builds the items into their pages and reads them
  // back as new objects, in the same order. Emptied when the page loop ends.
  std::set<std::size_t> handled_;
  std::thread loop_;
};

}  // namespace OCR
