#include "main/ocr/dialogs/abby_recognize_documents_dialog_controller.h"

#include <iostream>

#include "common/temp_files.h"
#include "common/text_conversion.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/document/document/document.h"
#include "core/objects/write/save_context.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"
#include "main/ocr/dialogs/recognition_texts.h"
#include "main/ocr/engine/abby_image_finder.h"
#include "main/ocr/engine/recognition_image.h"
#include "main/ocr/engine/recognized_page_placement.h"
#include "platform/wide_path.h"

namespace OCR {

namespace fs = std::filesystem;

ABBYRecognizeDocumentsDialogController::ABBYRecognizeDocumentsDialogController(const RecognizeSettings& settings,
                                                                               bool cancellable, RecognitionUi ui)
    : ABBYRecognizeBaseController(settings, cancellable, std::move(ui)) {
  progress_.SetPageCount(1);
  progress_.SetImageCount(1);
}

ABBYRecognizeDocumentsDialogController::~ABBYRecognizeDocumentsDialogController() {
  // The loop works on this object: it is stopped and waited for, never left running on it.
  cancel_.Set();
  progress_.Wake();
  Join();
  WaitForEngine();
}

void ABBYRecognizeDocumentsDialogController::Join() {
  if (loop_.joinable()) loop_.join();
}

void ABBYRecognizeDocumentsDialogController::Start(Core::Document& source, const std::vector<int>& range) {
  auto output = MakeOutputDocument(source, range, Platform::ToPath(GetTargetPath()), Ui());
  loop_ = std::thread(
      [this, document = std::move(output), range]() mutable { RecognizePages(std::move(document), std::move(range)); });
}

bool ABBYRecognizeDocumentsDialogController::OnState(ABBYOCR::State state) {
  progress_.SetState(state);
  if (state == ABBYOCR::Finished) progress_.MarkFinished();
  return IsCanceled();
}

void ABBYRecognizeDocumentsDialogController::OnProgress(unsigned percent) {
  progress_.SetEngineProgress(percent);
  FireChange();
}

void ABBYRecognizeDocumentsDialogController::OnMessage(const std::wstring& text) {
  if (Ui().showText) Ui().showText(text);
  Resume();
}

void ABBYRecognizeDocumentsDialogController::RecognizePages(std::unique_ptr<Core::Document> output,
                                                            std::vector<int> range) {
  if (output) {
    try {
      const int count = output->GetPageCount();
      progress_.SetPageCount(static_cast<unsigned>(count));
      for (int i = 0; i < count && !IsCanceled(); ++i) {
        if (auto* page = dynamic_cast<Core::Page*>(output->GetPage(i))) {
          page->EnsureLoaded();
          const std::vector<const Core::RasterImage*> found = FindImagesOnPage(*page);
          progress_.SetPageName(GetPageDisplayName(*output, i, range));
          FireChange();
          progress_.SetImageCount(CountPendingHeaderFooterImages(*output) + static_cast<unsigned>(found.size()));
          RecognizeHeaderFooterImages(*output);
          RecognizePageImages(*output, *page, found);
          // Saved through a file beside the output that replaces it whole: a cancel or a crash
          // during the save leaves the pages saved before.
          Core::SaveContext context;
          output->Save(Platform::ToPath(GetTargetPath()), false, context);
          page->Unload(true);
        }
        progress_.NextPage();
      }
      if (!IsCanceled()) {
        Core::SaveContext context;
        SetRunning(output->Save(Platform::ToPath(GetTargetPath()), false, context) == Core::Document::kSaved);
      }
      handled_.clear();
    } catch (const std::exception& error) {
      std::cerr << "recognition: " << error.what() << "\n";
      if (Ui().showText) Ui().showText(RecognitionText(L"IDS_RECOGNIZE_FAILED", L"Text recognition failed."));
    }
  }
  handled_.clear();
  output.reset();
  SetDone();
}

std::unique_ptr<Core::Document> ABBYRecognizeDocumentsDialogController::RecognizeImages(
    const std::vector<std::shared_ptr<Core::Image>>& images, fs::path& temporary) {
  if (IsCanceled() || images.empty()) return nullptr;
  // A run that ended with a message still reports its end afterwards: that report must not
  // wake the loop during the next run.
  WaitForEngine();
  progress_.StartRun();
  PrepareRecognition();
  temporary = Common::MakeTempFilePath(L".pdf");
  Facade()->Recognize(temporary, images);
  progress_.WaitForWake();
  std::unique_ptr<Core::Document> recognised;
  if (progress_.IsFinishedOk() && !IsCanceled()) {
    recognised = LoadPdfDocument(temporary, Ui());
    if (recognised && recognised->GetPageCount() != static_cast<int>(images.size())) {
      std::cerr << "recognition: the engine gave " << recognised->GetPageCount() << " pages for " << images.size()
                << " images of page " << Common::WideToUtf8(progress_.GetPageName())
                << "; its images stay as they were\n";
      recognised.reset();
    }
  }
  return recognised;
}

void ABBYRecognizeDocumentsDialogController::RecognizePageImages(Core::Document& output, Core::Page& page,
                                                                 const std::vector<const Core::RasterImage*>& found) {
  if (IsCanceled()) return;
  std::vector<std::shared_ptr<Core::Image>> images;
  images.reserve(found.size());
  for (const Core::RasterImage* element : found) images.push_back(GetImageForRecognition(page, element));
  fs::path temporary;
  auto recognised = RecognizeImages(images, temporary);
  // The engine's file goes once its pages are copied (or not wanted), rather than piling up in
  // the temporary folder.
  const auto removeTemporary = [&temporary] {
    std::error_code ignored;
    if (!temporary.empty()) fs::remove(temporary, ignored);
  };
  if (!recognised) removeTemporary();
  if (recognised) {
    const int first = InsertRecognizedPages(output, *recognised);
    recognised->CloseFile();
    recognised.reset();
    removeTemporary();
    if (first >= 0) {
      const int rotation = page.GetRotation();
      for (const Core::RasterImage* element : found) {
        if (IsCanceled()) break;
        auto* placed = dynamic_cast<Core::Page*>(output.GetPage(first));
        if (!placed) break;
        placed->EnsureLoaded();
        placed->SetRotation(rotation);
        TransformRecognizedPage(*placed, page, element);
        // Only the text goes onto the page: the scan stays the image object it was, with its own
        // encoding and resolution, where the engine's picture of it is a re-encoded copy.
        DropRecognizedImages(*placed);
        SpliceRecognizedPage(page, element, *placed);
        output.DeletePage(first);
        progress_.NextImage();
      }
      // Pages left by a cancel are not the user's.
      while (output.GetPageCount() > first) output.DeletePage(output.GetPageCount() - 1);
    }
  }
  page.SetModified(true);
}

unsigned ABBYRecognizeDocumentsDialogController::CountPendingHeaderFooterImages(Core::Document& output) {
  Core::CoreColontitleMng* manager = Core::CoreColontitleMng::Of(output);
  if (!manager) return 0;
  unsigned count = 0;
  const auto items = manager->GetItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] && handled_.count(i) == 0) count += static_cast<unsigned>(items[i]->GetImageCount());
  }
  return count;
}

void ABBYRecognizeDocumentsDialogController::RecognizeHeaderFooterImages(Core::Document& output) {
  Core::CoreColontitleMng* manager = Core::CoreColontitleMng::Of(output);
  if (!manager) return;
  const auto items = manager->GetItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (IsCanceled()) break;
    if (!items[i] || handled_.count(i) != 0) continue;
    RecognizeItem(output, *items[i]);
    // Also when nothing was recognised: pages sharing the item do not try again.
    handled_.insert(i);
  }
}

void ABBYRecognizeDocumentsDialogController::RecognizeItem(Core::Document& output, Core::Colontitle& item) {
  std::vector<const Core::RasterImage*> found;
  for (const Core::PageElement* element : item.GetImages()) {
    if (const auto* raster = dynamic_cast<const Core::RasterImage*>(element)) found.push_back(raster);
  }
  if (found.empty()) return;
  Core::Page& itemPage = item.GetColontitlePage();
  std::vector<std::shared_ptr<Core::Image>> images;
  for (const Core::RasterImage* element : found) images.push_back(GetImageForRecognition(itemPage, element));
  fs::path temporary;
  auto recognised = RecognizeImages(images, temporary);
  const auto removeTemporary = [&temporary] {
    std::error_code ignored;
    if (!temporary.empty()) fs::remove(temporary, ignored);
  };
  if (!recognised) {
    removeTemporary();
    return;
  }
  const int first = InsertRecognizedPages(output, *recognised);
  recognised->CloseFile();
  recognised.reset();
  removeTemporary();
  if (first < 0) return;
  // Only the engine's text joins the item: its images stay the item's own (see RecognizePageImages);
  // what else the engine's page holds, in order.
  std::vector<std::unique_ptr<Core::PageElement>> elements;
  for (const Core::RasterImage* element : found) {
    if (IsCanceled()) break;
    auto* placed = dynamic_cast<Core::Page*>(output.GetPage(first));
    if (!placed) break;
    placed->EnsureLoaded();
    placed->SetRotation(itemPage.GetRotation());
    TransformRecognizedPage(*placed, itemPage, element);
    DropRecognizedImages(*placed);
    std::vector<std::unique_ptr<Core::CPhrase>> phrases;
    {
      Core::Page::ContentLock lock(*placed);
      Core::PageElementSequence& content = lock.GetContent();
      while (content.GetCount() > 0) {
        auto taken = content.Remove(content.GetChild(0));
        if (auto* text = dynamic_cast<Core::TextObject*>(taken.get())) {
          for (auto& phrase : text->GetPhrases()) phrases.push_back(std::move(phrase));
          text->GetPhrases().clear();
        } else if (taken) {
          elements.push_back(std::move(taken));
        }
      }
    }
    item.AddPhrases(std::move(phrases));
    itemPage.SetModified(true);
    output.DeletePage(first);
    progress_.NextImage();
  }
  while (output.GetPageCount() > first) output.DeletePage(output.GetPageCount() - 1);
  for (auto& element : elements) item.InsertImage(std::move(element));
}

}  // namespace OCR
