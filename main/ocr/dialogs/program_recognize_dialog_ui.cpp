#include "main/ocr/dialogs/program_recognize_dialog_ui.h"

#include "common/product_name.h"
#include "common/text_conversion.h"
#include "core/content/images/core_image.h"
#include "main/dialogs/files/general_file_selection_dialog.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/progress/progress_dialog.h"
#include "main/document/files/file_open_manager.h"
#include "main/document/files/pdf_document.h"
#include "main/document/program/program_document_services.h"
#include "main/ocr/dialogs/abby_recognize_base_controller.h"
#include "main/ocr/dialogs/abby_recognize_dialog_with_block_selection.h"
#include "main/ocr/dialogs/abby_recognize_range_dialog.h"
#include "main/ocr/dialogs/recognition_texts.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace OCR {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> AskPath(const Platform::Ui::FileDialogRequest& request, Platform::Ui::Window* parent) {
  const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request, parent);
  if (!result.accepted || result.paths.empty()) return std::nullopt;
  return result.paths.front();
}

}  // namespace

void RunRecognitionProgress(ABBYRecognizeBaseController& controller, const std::function<void()>& start,
                            Platform::Ui::Window* parent) {
  ObserverGUI::Controls::ProgressDialog dialog(&controller, &controller, parent);
  const std::wstring caption = RecognitionTextById(5304);
  dialog.SetText(caption.empty() ? L"Recognize" : caption);
  boost::signals2::scoped_connection started = dialog.AddActionHandler(start);
  dialog.DoModal();
  dialog.Detach();
}

RecognizeDialogUi ProgramRecognizeDialogUi(Platform::Ui::Window* parent, Documents::FileOpenManager& files,
                                           Documents::DocumentUi& documents) {
  RecognizeDialogUi ui;
  ui.recognition.showText = [](const std::wstring& text) {
    // From the engine's worker too: the box belongs to the GUI thread, which is not waited for.
    Platform::Ui::GuiThread::Post([text] { Message::ShowText(text); });
  };
  ui.recognition.savePdf = [](const fs::path& suggestion) {
    Platform::Ui::FileDialogRequest request;
    request.save = true;
    request.folder = suggestion.parent_path();
    request.fileName = Platform::FromPath(suggestion.filename());
    request.filters = {{L"PDF Files", L"*.pdf"}};
    return AskPath(request, nullptr);
  };
  ui.recognition.askYesNo = [](const std::wstring& text) {
    Message::Buttons buttons;
    buttons.Add(Message::StandardCaption(Message::Id::Yes), Message::Id::Yes);
    buttons.Add(Message::StandardCaption(Message::Id::No), Message::Id::No);
    return Message::ShowButtons(Common::kProductNameW, text, buttons, Message::Icon::Warning);
  };
  ui.recognition.newDocumentName = [&files](const std::wstring& title, bool useUp) {
    return files.NumberedTitle(title, useUp);
  };
  ui.recognition.loadDocument = [&files](const fs::path& path) { files.LoadDocument(path); };
  ui.recognition.openTemporary = [&files](const fs::path& path, const std::wstring& title) {
    try {
      files.Open(path, title, true, false);
    } catch (const std::exception& error) {
      Message::ShowTextNarrow(error.what());
    }
  };
  ui.recognition.newDocument = [&documents]() -> std::unique_ptr<Core::Document> {
    return std::make_unique<Documents::PDFDocument>(documents, Documents::ProgramDocumentServices());
  };
  ui.showMessage = [](const std::wstring& text, const RecognizeDialogUi::Buttons& buttons, unsigned iconKind) {
    Message::Buttons shown;
    for (const auto& [caption, id] : buttons) shown.Add(caption, id);
    return Message::ShowButtons(Common::kProductNameW, text, shown, iconKind);
  };
  ui.runProgress = [parent](ABBYRecognizeBaseController& controller, const std::function<void()>& start) {
    RunRecognitionProgress(controller, start, parent);
  };
  ui.choosePages = [parent](int pageCount, int currentPage) -> std::optional<std::vector<int>> {
    ABBYRecognizeRangeDialog dialog(pageCount, currentPage, parent);
    if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return std::nullopt;
    const std::vector<unsigned>& pages = dialog.GetPageRange();
    return std::vector<int>(pages.begin(), pages.end());
  };
  ui.selectBlocks = [](const std::function<void(IABBYOCRVisualDialog&)>& exchange) {
    // Over the main window, as the flow gives it no parent.
    ABBYRecognizeDialogWithBlockSelection dialog;
    boost::signals2::scoped_connection exchanged =
        dialog.dataExchanged.connect([&dialog, &exchange] { exchange(dialog); });
    return dialog.DoModal();
  };
  ui.chooseBatch = []() -> std::optional<RecognizeDialogUi::BatchChoice> {
    // Over the main window, as the batch has no document of its own.
    Dialogs::GeneralFileSelectionDialog dialog;
    if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return std::nullopt;
    const Dialogs::BatchFileSelection& selection = dialog.GetSelection();
    RecognizeDialogUi::BatchChoice choice;
    for (const std::wstring& file : selection.files) choice.files.emplace_back(Common::WideToUtf8(file));
    choice.outputMode = selection.outputMode;
    choice.outputFolder = Common::WideToUtf8(selection.outputFolder);
    choice.openResult = selection.openAfter;
    return choice;
  };
  ui.chooseImageFile = [parent]() {
    Platform::Ui::FileDialogRequest request;
    request.filters = {
        {RecognitionText(L"IDF_PNG", L"PNG image"), L"*.png"},
        {RecognitionText(L"IDF_JPEG", L"JPEG image"), L"*.jpg;*.jpeg"},
        {RecognitionText(L"IDF_GIF", L"GIF image"), L"*.gif"},
        {RecognitionText(L"IDF_BITMAP", L"Bitmap image"), L"*.bmp"},
        {RecognitionText(L"IDF_ALL_IMAGES", L"All images"), L"*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.tif;*.tiff"}};
    request.filterIndex = 4;
    return AskPath(request, parent);
  };
  ui.openPdf = [&documents](const fs::path& path) -> std::unique_ptr<Core::Document> {
    auto document = std::make_unique<Documents::PDFDocument>(documents, Documents::ProgramDocumentServices());
    if (!document->Load(path)) return nullptr;
    return document;
  };
  ui.loadImage = [](const fs::path& path) { return Core::Image::LoadFromFile(path); };
  return ui;
}

}  // namespace OCR
