#include "main/ocr/dialogs/abby_recognize_dialog.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "common/localization/localized_format.h"
#include "common/temp_files.h"
#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/objects/base/core_exception.h"
#include "main/ocr/dialogs/abby_recognize_dialog_controller.h"
#include "main/ocr/dialogs/abby_recognize_documents_dialog_controller.h"
#include "main/ocr/dialogs/choose_output_path.h"
#include "main/ocr/dialogs/recognition_texts.h"
#include "main/ocr/engine/abby_image_finder.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/engine/recognition_image.h"
#include "platform/wide_path.h"

namespace OCR {

namespace fs = std::filesystem;

namespace {

constexpr int kOk = 1, kCancel = 2;
constexpr unsigned kIconInformation = 3, kIconQuestion = 4;

std::vector<int> AllPages(const Core::Document& document) {
  std::vector<int> pages;
  for (int i = 0; i < document.GetPageCount(); ++i) pages.push_back(i);
  return pages;
}

}  // namespace

ABBYRecognizeDialog::ABBYRecognizeDialog(Platform::Ui::Window* parent, RecognizeDialogUi ui) : ui_(std::move(ui)) {
  settings_.parentWindow = parent;
  // The flow's temporary result, once opened, belongs to the document it is opened as.
  if (ui_.recognition.openTemporary) {
    ui_.recognition.openTemporary = [this, open = std::move(ui_.recognition.openTemporary)](const fs::path& path,
                                                                                            const std::wstring& title) {
      if (Platform::FromPath(path) == ownTemporary_) ownTemporary_.clear();
      open(path, title);
    };
  }
}

void ABBYRecognizeDialog::EndSingleDocument() {
  settings_.openAsFile = true;
  // A result never opened (refused, cancelled, failed) leaves no file in the temporary folder.
  if (ownTemporary_.empty()) return;
  std::error_code ignored;
  fs::remove(Platform::ToPath(ownTemporary_), ignored);
  ownTemporary_.clear();
}

void ABBYRecognizeDialog::BeginSingleDocument() {
  settings_.documentTitle.clear();
  settings_.openAsFile = false;
  settings_.targetPath = Platform::FromPath(Common::MakeTempFilePath(L".pdf"));
  ownTemporary_ = settings_.targetPath;
}

bool ABBYRecognizeDialog::ChooseTarget() {
  // The temporary file made for this flow exists (empty, private): nothing to ask about it.
  if (!ownTemporary_.empty() && settings_.targetPath == ownTemporary_) return true;
  return ChooseOutputPath(settings_.targetPath, ui_.recognition);
}

bool ABBYRecognizeDialog::CheckPages(Core::Document& document, const std::vector<int>& pages) {
  ABBYImageFinder finder;
  finder.FindOnPages(document, pages);
  const ImageContentState state = finder.GetState();
  if (state == NoImages) {
    if (ui_.showMessage) {
      ui_.showMessage(RecognitionText(L"IDS_RECOGNIZE_CONTAINS_NO_IMAGES",
                                      L"This document contains no image(s), OCR cannot be applied."),
                      {{L"OK", kOk}}, kIconInformation);
    }
    return false;
  }
  std::wstring text;
  switch (state) {
    case SeveralImages:
      text = RecognitionText(L"IDS_RECOGNIZE_CONTAINS_IMAGES",
                             L"This document contains Images. Please make sure document images contain text and "
                             L"are at sufficient resolution.");
      break;
    case ImagesWithText:
      text = RecognitionText(L"IDS_RECOGNIZE_CONTAINS_TEXT_IMAGES",
                             L"This document contains Text and Images. Please make sure document images contain "
                             L"text and are at sufficient resolution. Only images will be processed with OCR.");
      break;
    default:
      text = RecognitionText(L"IDS_RECOGNIZE_READY_TO_RECOGNIZE",
                             L"The OCR plugin is ready to recognize the document. Please make sure the images "
                             L"contain text and are at sufficient resolution.");
      break;
  }
  const RecognizeDialogUi::Buttons buttons = {{RecognitionText(L"IDS_CONTINUE", L"Continue"), kOk},
                                              {RecognitionText(L"IDS_CANCEL", L"Cancel"), kCancel}};
  return !ui_.showMessage || ui_.showMessage(text, buttons, kIconQuestion) != kCancel;
}

bool ABBYRecognizeDialog::CheckAllPages(Core::Document& document) { return CheckPages(document, AllPages(document)); }

bool ABBYRecognizeDialog::CheckBatchDocument(Core::Document& document, const std::wstring& fileName) {
  ABBYImageFinder finder;
  finder.FindOnPages(document, AllPages(document));
  if (finder.GetState() != NoImages) return true;
  std::wstring text = Common::LocalizedFormat(L"IDS_RECOGNIZE_BATCH_NO_IMAGES", fileName);
  if (text.empty()) {
    text = Common::FormatLocalizedText(L"The file %1% contains no image(s), OCR cannot be applied to it.", {fileName});
  }
  if (ui_.showMessage) ui_.showMessage(text, {{L"OK", kOk}}, kIconInformation);
  return false;
}

bool ABBYRecognizeDialog::RecognizePages(Core::Document& document, const std::vector<int>& pages) {
  if (!ChooseTarget()) return false;
  ABBYRecognizeDocumentsDialogController controller(settings_, true, ui_.recognition);
  if (ui_.clearTransforming) ui_.clearTransforming();
  const std::vector<int> copy = pages;
  if (ui_.runProgress)
    ui_.runProgress(controller, [&controller, &document, copy] { controller.Start(document, copy); });
  // The loop's last step is the done event; it has returned once joined.
  controller.Join();
  controller.OpenResult();
  return true;
}

bool ABBYRecognizeDialog::RecognizeAllPages(Core::Document& document) {
  return RecognizePages(document, AllPages(document));
}

bool ABBYRecognizeDialog::RecognizeImages(const std::vector<std::shared_ptr<Core::Image>>& images) {
  if (images.empty()) return false;
  if (!ChooseTarget()) return false;
  ABBYRecognizeDialogController controller(settings_, true, ui_.recognition);
  const auto copy = images;
  if (ui_.runProgress) ui_.runProgress(controller, [&controller, copy] { controller.Run(copy); });
  // The result is complete only once the engine's run has ended.
  controller.WaitForRun();
  controller.OpenResult();
  return controller.IsCanceled();
}

void ABBYRecognizeDialog::RecognizeSingleImage(const std::shared_ptr<Core::Image>& image) {
  BeginSingleDocument();
  RecognizeImages({image});
  EndSingleDocument();
}

void ABBYRecognizeDialog::RecognizeWithBlockSelection(const std::shared_ptr<Core::Image>& image) {
  BeginSingleDocument();
  if (!ChooseTarget()) {
    EndSingleDocument();
    return;
  }
  settings_.manualBlocks = true;
  auto controller = std::make_shared<ABBYRecognizeDialogController>(settings_, false, ui_.recognition);
  settings_.manualBlocks = false;
  // The engine recognises the page and holds there, which closes the first progress window.
  if (ui_.runProgress) ui_.runProgress(*controller, [controller, image] { controller->RunSingleImage(image); });
  if (!controller->IsCanceled()) {
    int answer = kCancel;
    if (ui_.selectBlocks) {
      answer = ui_.selectBlocks([](IABBYOCRVisualDialog& dialog) {
        if (IOCRImageViewer* viewer = dialog.GetViewer()) ABBYOCRImpl::Instance().AttachViewer(*viewer);
      });
    }
    // The second phase ends the held run either way: exported on Recognize, stopped otherwise.
    if (ui_.runProgress) {
      ui_.runProgress(*controller, [controller, answer] {
        if (answer == kOk) {
          controller->Resume();
        } else {
          controller->DoCancel();
        }
      });
    }
    controller->WaitForRun();
    controller->OpenResult();
  }
  EndSingleDocument();
}

void ABBYRecognizeDialog::RecognizePageRange(Core::Document* document) {
  if (!document || !document->IsLoaded()) return;
  if (!ui_.choosePages) return;
  const auto pages = ui_.choosePages(document->GetPageCount(), currentPage_);
  if (!pages) return;
  BeginSingleDocument();
  if (CheckPages(*document, *pages)) RecognizePages(*document, *pages);
  EndSingleDocument();
}

bool ABBYRecognizeDialog::RecognizeAll(Core::Document* document) {
  if (!document || !document->IsLoaded()) return false;
  BeginSingleDocument();
  bool result = CheckAllPages(*document);
  if (result) result = RecognizeAllPages(*document);
  EndSingleDocument();
  return result;
}

void ABBYRecognizeDialog::RecognizeBatch() {
  if (!ui_.chooseBatch) return;
  const auto choice = ui_.chooseBatch();
  if (!choice) return;
  settings_.openResult = choice->openResult;
  settings_.documentTitle.clear();
  settings_.openAsFile = true;
  for (const fs::path& file : choice->files) {
    settings_.targetPath.clear();
    if (choice->outputMode == 1) {
      settings_.targetPath = Platform::FromPath(choice->outputFolder / file.filename());
    } else if (choice->outputMode == 2) {
      settings_.targetPath =
          Platform::FromPath(file.parent_path() / Platform::ToPath(RecognitionText(L"IDS_OCR_PREFIX", L"Recognize ") +
                                                                   Platform::FromPath(file.filename())));
    }
    try {
      std::unique_ptr<Core::Document> document = ui_.openPdf ? ui_.openPdf(file) : nullptr;
      if (document && CheckBatchDocument(*document, Platform::FromPath(file.filename()))) RecognizeAllPages(*document);
    } catch (const Core::CCore_Exception&) {
      if (ui_.recognition.showText) {
        ui_.recognition.showText(
            RecognitionText(L"IDS_OPEN_FILE_ERROR_CORRUPT", L"The file is corrupt and cannot be opened."));
      }
    } catch (const std::exception&) {
      if (ui_.recognition.showText) ui_.recognition.showText(RecognitionText(L"IDS_OPEN_FILE_ERROR", L""));
    }
  }
}

void ABBYRecognizeDialog::RecognizeImageFile() {
  if (!ui_.chooseImageFile) return;
  try {
    const auto file = ui_.chooseImageFile();
    if (!file || file->empty()) return;
    const std::shared_ptr<Core::Image> image = ui_.loadImage ? ui_.loadImage(*file) : nullptr;
    if (!image) return;
    settings_.documentTitle = Platform::FromPath(file->stem());
    settings_.openAsFile = false;
    settings_.targetPath = Platform::FromPath(Common::MakeTempFilePath(L".pdf"));
    ownTemporary_ = settings_.targetPath;
    RecognizeImages({image});
    settings_.documentTitle.clear();
    EndSingleDocument();
  } catch (const fs::filesystem_error&) {
    // The path library's failure ends the flow silently.
    EndSingleDocument();
  } catch (const std::runtime_error& error) {
    EndSingleDocument();
    if (ui_.recognition.showText) ui_.recognition.showText(Common::Utf8ToWide(error.what()));
  }
}

void ABBYRecognizeDialog::RecognizeImageToFile(const std::shared_ptr<Core::Image>& image, const fs::path& output) {
  settings_.targetPath = Platform::FromPath(output);
  settings_.openResult = false;
  settings_.openAsFile = true;
  RecognizeImages({image});
}

bool IsRecognitionAvailable() { return IsEngineAvailable(); }

namespace {

template <class Interface>
std::shared_ptr<Interface> Make(Platform::Ui::Window* parent, RecognizeDialogUi ui) {
  if (!IsEngineAvailable()) return nullptr;
  return std::make_shared<ABBYRecognizeDialog>(parent, std::move(ui));
}

}  // namespace

std::shared_ptr<IRecognizeDialog> CreateRecognizeDialog(Platform::Ui::Window* parent, RecognizeDialogUi ui) {
  return Make<IRecognizeDialog>(parent, std::move(ui));
}
std::shared_ptr<IRecognizeDialogWithBlockSelection> CreateRecognizeDialogWithBlockSelection(
    Platform::Ui::Window* parent, RecognizeDialogUi ui) {
  return Make<IRecognizeDialogWithBlockSelection>(parent, std::move(ui));
}
std::shared_ptr<IRecognizeDialogWithPageRangeSelection> CreateRecognizeDialogWithPageRangeSelection(
    Platform::Ui::Window* parent, RecognizeDialogUi ui) {
  return Make<IRecognizeDialogWithPageRangeSelection>(parent, std::move(ui));
}
std::shared_ptr<IRecognizeDialogAllPage> CreateRecognizeDialogAllPage(Platform::Ui::Window* parent,
                                                                      RecognizeDialogUi ui) {
  return Make<IRecognizeDialogAllPage>(parent, std::move(ui));
}
std::shared_ptr<IRecognizeBatchDialog> CreateRecognizeBatchDialog(Platform::Ui::Window* parent, RecognizeDialogUi ui) {
  return Make<IRecognizeBatchDialog>(parent, std::move(ui));
}
std::shared_ptr<IRecognizeImageFileDialog> CreateRecognizeImageFileDialog(Platform::Ui::Window* parent,
                                                                          RecognizeDialogUi ui) {
  return Make<IRecognizeImageFileDialog>(parent, std::move(ui));
}

}  // namespace OCR
