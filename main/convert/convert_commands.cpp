/*
 * Takes a document from the user's choices to a converted and opened result. The RunConvert
 * functions show a dialog and convert at once; the AskConvert functions return the choices, or
 * nothing when the dialog is not accepted, and leave the conversion to the caller. Each ConvertTo
 * function builds a port and a converter on its own stack and passes the converter to
 * RunWithProgress, which returns after the worker thread has ended, so the locals outlive the
 * thread that uses them. Questions from the worker reach the user through the port and the result
 * hooks.
 */
#include "main/convert/convert_commands.h"

#include <boost/signals2/connection.hpp>
#include <filesystem>

#include "common/installer/installed_products.h"
#include "common/shell_open.h"
#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "main/convert/document_statistics.h"
#include "main/convert/excel/excel_converter.h"
#include "main/convert/gui_conversion_port.h"
#include "main/convert/html/html_converter.h"
#include "main/convert/image/image_converter.h"
#include "main/convert/preprocessing/classify/document_analyzer.h"
#include "main/convert/text/txt_converter.h"
#include "main/convert/word/layout/word_converter.h"
#include "main/dialogs/convert/convert_to_excel_dialog.h"
#include "main/dialogs/convert/convert_to_html_dialog.h"
#include "main/dialogs/convert/convert_to_image_dialog_view.h"
#include "main/dialogs/convert/convert_to_txt_dialog_view.h"
#include "main/dialogs/convert/convert_to_word_dialog.h"
#include "main/dialogs/progress/progress_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "main/ocr/plugin/download_and_install_ocr_plugin.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Converter {

namespace {

// Shows a modal save dialog, so it must run on the GUI thread; the chooseFile hook sends it there.
// Gives no value when the user cancels or no path comes back.
std::optional<std::wstring> ChooseFile(const std::wstring& extension, const std::wstring& description,
                                       const std::wstring& pattern) {
  Platform::Ui::FileDialogRequest request;
  request.save = true;
  // The pattern is shown in the label too: "Text" with "*.txt" is listed as "Text (*.txt)".
  request.filters = {{description + L" (" + pattern + L")", pattern}};
  const auto result = Platform::Ui::Modal::FileDialog(request, Dialogs::SkinDialog::MainWindow());
  if (!result.accepted || result.paths.empty()) return std::nullopt;
  std::filesystem::path path = result.paths.front();
  // `extension` comes without its dot: "report" with "txt" becomes "report.txt". A name that
  // already has some extension, such as "report.log", stays as typed.
  if (!path.has_extension()) path += "." + Common::WideToUtf8(extension);
  return Platform::FromPath(path);
}

// The chosen pages' images and text; the dialog's OCR choice goes into the statistics.
class ProgramAnalyzer : public Dialogs::ContentAnalyzer {
 public:
  Analysis AnalyzeDocument(Core::Document& document, const std::vector<unsigned>& pages, bool stopEarly) override {
    const std::vector<int> indices(pages.begin(), pages.end());
    auto statistics = DocumentAnalyzer::AnalyzeDocument(document, indices, stopEarly);
    // Read before the pointer is moved: the braced list below is evaluated from left to right, so
    // reading it there would go through an empty pointer.
    const int kind = statistics->contentKind;
    return {std::move(statistics), kind};
  }
  void SetUseOcr(DocumentAnalyzer::DocumentStatistics& statistics, bool useOcr) override {
    DocumentAnalyzer::SetUseOcr(statistics, useOcr);
  }
};

// Empty for a document that has no file path; RunConvertToImage relies on this to use the title
// instead.
std::wstring PathOf(const Core::Document& document) { return Platform::FromPath(document.GetFilePath()); }

// Works for any dialog with these getters. The output is passed in by the caller, because the HTML
// dialog gives a folder where the others give a file. folderCreated is not set here;
// AskConvertToHtml adds it.
template <typename Dialog>
ConversionChoices ChoicesOf(Dialog& dialog, std::wstring output) {
  ConversionChoices choices;
  // A reference into the dialog, so the numbers are copied into the choices while the dialog still
  // exists.
  const std::vector<unsigned>& pages = dialog.GetPageRange();
  choices.pageIndices.assign(pages.begin(), pages.end());
  choices.output = std::move(output);
  choices.openAfter = dialog.GetOpenAfterConversion();
  choices.statistics = dialog.GetDocumentStatistics();
  return choices;
}

// Runs the converter under the progress dialog, then opens its result.
void RunWithProgress(BaseConverter& converter, const std::wstring& caption) {
  {
    // The converter is passed twice, as it fills two roles for the dialog.
    ObserverGUI::Controls::ProgressDialog dialog(&converter, &converter);
    dialog.SetText(caption);
    // The worker is started from the dialog's signal and not before DoModal. The scoped connection
    // ends with this block, before the dialog and the converter that the handler refers to.
    boost::signals2::scoped_connection started = dialog.AddActionHandler([&converter] { converter.Start(); });
    dialog.DoModal();
    // Everything EndConversion set is in place once the worker has ended.
    converter.Join();
    dialog.Detach();
  }
  // Comes after the block, so the progress dialog is gone when the result opens, and after Join,
  // so the worker no longer changes what OpenResult reads.
  converter.OpenResult();
}

}  // namespace

// Builds a new set on each call. The hooks capture nothing, so they can be copied and kept for any
// length of time.
ResultHooks ProgramResultHooks() {
  ResultHooks hooks;
  hooks.chooseFile = [](const std::wstring& extension, const std::wstring& description, const std::wstring& pattern) {
    try {
      // Send waits for the dialog's answer, so capturing the arguments by reference holds. All
      // returns of this lambda must have one type, which is why the failure case spells out an
      // empty optional instead of std::nullopt.
      return Platform::Ui::GuiThread::Send([&] { return ChooseFile(extension, description, pattern); });
    } catch (const std::exception&) {
      // The GUI thread no longer answers (it waits for the worker): no other name.
      return std::optional<std::wstring>();
    }
  };
  hooks.open = [](const std::wstring& path) {
    try {
      Common::ShellOpen(Platform::ToPath(path));
    } catch (const std::exception&) {
      // Opening the result is a courtesy: a failure is not reported.
    }
  };
  hooks.installOcrEngine = [] { OCR::DownloadAndInstallOCRPlugin(OCR::GetOCRDownloadLink()); };
  // Unlike `open`, this tells its caller whether the file could be opened; an exception counts as
  // false.
  hooks.tryOpen = [](const std::wstring& path) {
    try {
      return Common::ShellOpen(Platform::ToPath(path));
    } catch (const std::exception&) {
      return false;
    }
  };
  return hooks;
}

// Gives the base name for the image files: "/docs/report.pdf" gives "report", and an empty path
// gives "Document", so the name is never empty.
std::wstring ImageBaseName(const std::wstring& sourcePath) {
  const std::wstring stem = Platform::FromPath(Platform::ToPath(sourcePath).stem());
  return stem.empty() ? std::wstring(L"Document") : stem;
}

// Returns once the conversion has ended, so the document must stay open until then. The port is
// declared before the converter, which holds on to it, and is therefore destroyed after it; the
// other conversions below keep the same order.
void ConvertToTxt(Core::Document& document, std::vector<int> pageIndices, std::wstring targetPath, bool openAfter,
                  bool keepCropped, TxtConverter::PageDividerPtr divider,
                  std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics) {
  GuiConversionPort port;
  TxtConverter::Converter converter(document, std::move(pageIndices), std::move(targetPath), openAfter, keepCropped,
                                    std::move(divider), std::move(statistics), port, ProgramResultHooks());
  RunWithProgress(converter, Dialogs::DialogShortText(L"IDS_CONVERT_TO_TXT", L"Convert to Text Document"));
}

void ConvertToWord(Core::Document& document, std::vector<int> pageIndices, std::wstring targetPath, bool openAfter,
                   bool wordInstalled, std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics) {
  GuiConversionPort port;
  WordConverter::Converter converter(document, std::move(pageIndices), std::move(targetPath), openAfter, wordInstalled,
                                     std::move(statistics), port, ProgramResultHooks());
  RunWithProgress(converter, Dialogs::DialogShortText(L"IDS_CONVERT_TO_WORD", L"Convert to Microsoft Word Document"));
}

// Takes no statistics, unlike the text, Word and HTML conversions, but passes on the path of the
// source document.
void ConvertToExcel(Core::Document& document, std::vector<int> pageIndices, std::wstring targetPath, bool openAfter) {
  GuiConversionPort port;
  ExcelConverter::Converter converter(document, std::move(pageIndices), PathOf(document), std::move(targetPath),
                                      openAfter, port, ProgramResultHooks());
  RunWithProgress(converter, Dialogs::DialogShortText(L"IDS_CONVERT_TO_EXCEL", L"Convert to Microsoft Excel Document"));
}

void ConvertToHtml(Core::Document& document, std::vector<int> pageIndices, std::wstring targetFolder, bool openAfter,
                   bool folderCreated, std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics) {
  // Copied first, because targetFolder is moved into the converter and the path of the index is
  // still needed afterwards.
  const std::wstring folder = targetFolder;
  GuiConversionPort port;
  // This converter is given no result hooks, so opening the index is done at the end of this
  // function.
  HtmlConverter::Converter converter(document, std::move(pageIndices), std::move(targetFolder), folderCreated,
                                     std::move(statistics), port);
  RunWithProgress(converter, Dialogs::DialogShortText(L"IDS_CONVERT_TO_HTML", L"Convert to HTML Document"));
  // A conversion that was rolled back or failed has no result to show, even when opening was asked
  // for.
  if (!openAfter || converter.IsRolledBack() || converter.IsFailed()) return;
  // A conversion that could not start wrote no index: there is nothing to open then.
  const std::filesystem::path index = Platform::ToPath(folder) / "index.htm";
  std::error_code error;
  // The overload with an error code returns false when the path cannot be examined, where the
  // other one would throw.
  if (!std::filesystem::is_regular_file(index, error)) return;
  ProgramResultHooks().open(Platform::FromPath(index));
}

// sourcePath serves for naming alone: its stem becomes the base name of the images. It may also be
// a plain title when the document has no path.
void ConvertToImage(Core::Document& document, std::vector<int> pageIndices, std::wstring outputFolder,
                    const std::wstring& sourcePath, std::wstring format, bool openFolder) {
  GuiConversionPort port;
  ImageConverter::Converter converter(document, std::move(pageIndices), std::move(outputFolder),
                                      ImageBaseName(sourcePath), std::move(format), openFolder, port,
                                      ProgramResultHooks());
  RunWithProgress(converter, Dialogs::DialogShortText(L"IDS_CONVERT_TO_IMAGE", L"Convert to Image"));
}

Dialogs::ContentAnalyzer& ProgramContentAnalyzer() {
  // One analyzer without state serves all dialogs. Being static it lives to the end of the
  // program, so a dialog can keep the pointer it is given.
  static ProgramAnalyzer analyzer;
  return analyzer;
}

// False means that the dialog was not accepted and nothing was converted. True means that the
// conversion was run, not that it succeeded.
bool RunConvertToTxt(Core::Document& document, const std::wstring& title, int currentPage,
                     const std::wstring& initialTarget) {
  const std::vector<TxtConverter::PageDividerPtr> dividers = TxtConverter::CreatePageDividers();
  std::vector<std::wstring> names;
  // The names keep the order of `dividers`, so a position in one list is the same position in the
  // other.
  for (const auto& divider : dividers) names.push_back(divider->name);
  // Lives outside the block below because the view writes the user's choices into it and they are
  // read after the view has closed.
  Dialogs::ConvertToTxtDialog choices(PathOf(document), title, initialTarget, currentPage, names,
                                      Dialogs::ExportPrompts::Program());
  std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics;
  {
    Dialogs::ConvertToTxtDialogView dialog(document, currentPage, choices, &ProgramContentAnalyzer());
    if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return false;
    // The statistics belong to the view, so they are taken before the block ends. The block also
    // closes this dialog before the progress dialog opens.
    statistics = dialog.GetDocumentStatistics();
  }
  // The text in the dialog may be one of the listed dividers or the user's own, so it is looked up
  // and, if not found, made into a new divider. When none is wanted, an EmptyDivider is passed
  // instead of a null pointer.
  TxtConverter::PageDividerPtr divider = choices.GetUseDivider()
                                             ? TxtConverter::FindOrCreateDivider(dividers, choices.GetDividerText())
                                             : std::make_shared<TxtConverter::EmptyDivider>();
  ConvertToTxt(document, choices.GetPageIndices(), choices.GetTargetPath(), choices.GetOpenAfter(),
               choices.GetConvertCropped(), std::move(divider), std::move(statistics));
  return true;
}

// Returns false when the dialog is not accepted and true once the conversion has run. No content
// analyzer is used, as the image converter takes no statistics.
bool RunConvertToImage(Core::Document& document, const std::wstring& title, int currentPage) {
  Dialogs::ConvertToImageDialog choices(PathOf(document), title, currentPage, Dialogs::ExportPrompts::Program());
  {
    Dialogs::ConvertToImageDialogView dialog(document, currentPage, choices);
    if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return false;
  }
  // A document without a path is named by its title, so its images do not all fall back to
  // "Document".
  const std::wstring source = PathOf(document).empty() ? title : PathOf(document);
  ConvertToImage(document, choices.GetPageIndices(), choices.GetTargetPath(), source, choices.GetFormat(),
                 choices.GetOpenFolder());
  return true;
}

std::optional<ConversionChoices> AskConvertToWord(Core::Document& document, const std::wstring& title, int currentPage,
                                                  const std::wstring& initialTarget) {
  // The result is offered for opening when some desktop program opens the type.
  const bool opens = Dialogs::ConversionDialog::DesktopOpens(Common::GetDefaultWordExtension());
  Dialogs::ConvertToWordDialog dialog(document, title, initialTarget, currentPage, opens, &ProgramContentAnalyzer());
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return std::nullopt;
  // The choices are copied out of the dialog here, before it is destroyed on return.
  return ChoicesOf(dialog, dialog.GetOutputPath());
}

std::optional<ConversionChoices> AskConvertToExcel(Core::Document& document, const std::wstring& title, int currentPage,
                                                   const std::wstring& initialTarget) {
  // The analyzer is passed here too, so the returned choices carry statistics, although
  // ConvertToExcel has no parameter for them.
  Dialogs::ConvertToExcelDialog dialog(document, title, initialTarget, currentPage, &ProgramContentAnalyzer());
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return std::nullopt;
  return ChoicesOf(dialog, dialog.GetOutputPath());
}

std::optional<ConversionChoices> AskConvertToHtml(Core::Document& document, const std::wstring& title,
                                                  int currentPage) {
  // The empty string takes the place of the initial target that the Word and Excel dialogs are
  // given, since this function has no such argument.
  Dialogs::ConvertToHtmlDialog dialog(document, title, L"", currentPage, &ProgramContentAnalyzer());
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return std::nullopt;
  ConversionChoices choices = ChoicesOf(dialog, dialog.GetOutputFolder());
  // Must be handed on to ConvertToHtml, whose converter needs to know whether the output folder
  // was made for this conversion.
  choices.folderCreated = dialog.GetFolderCreated();
  return choices;
}

}  // namespace Converter
