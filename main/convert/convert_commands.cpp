#include "main/convert/convert_commands.h"

#include <boost/signals2/connection.hpp>
#include <filesystem>

#include "common/shell_open.h"
#include "common/text_conversion.h"
#include "main/convert/gui_conversion_port.h"
#include "main/convert/image/image_converter.h"
#include "main/convert/text/txt_converter.h"
#include "main/dialogs/dialog_text.h"
#include "main/dialogs/progress_dialog.h"
#include "main/dialogs/skin_dialog.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/modal.h"

namespace Converter {

namespace {

std::optional<std::wstring> ChooseFile(const std::wstring& extension, const std::wstring& description,
                                       const std::wstring& pattern) {
  Platform::Ui::FileDialogRequest request;
  request.save = true;
  request.filters = {{description + L" (" + pattern + L")", pattern}};
  const auto result = Platform::Ui::Modal::FileDialog(request, SkinDialog::MainWindow());
  if (!result.accepted || result.paths.empty()) return std::nullopt;
  std::filesystem::path path = result.paths.front();
  if (!path.has_extension()) path += "." + Common::WideToUtf8(extension);
  return Common::Utf8ToWide(path.string());
}

// Runs the converter under the progress dialog, then opens its result.
void RunWithProgress(BaseConverter& converter, const std::wstring& caption) {
  {
    ObserverGUI::Controls::ProgressDialog dialog(&converter, &converter);
    dialog.SetText(caption);
    boost::signals2::scoped_connection started = dialog.AddActionHandler([&converter] { converter.Start(); });
    dialog.DoModal();
    // Everything EndConversion set is in place once the worker has ended.
    converter.Join();
    dialog.Detach();
  }
  converter.OpenResult();
}

}  // namespace

ResultHooks ProgramResultHooks() {
  ResultHooks hooks;
  hooks.chooseFile = [](const std::wstring& extension, const std::wstring& description, const std::wstring& pattern) {
    try {
      return Platform::Ui::GuiThread::Send([&] { return ChooseFile(extension, description, pattern); });
    } catch (const std::exception&) {
      // The GUI thread no longer answers (it waits for the worker): no other name.
      return std::optional<std::wstring>();
    }
  };
  hooks.open = [](const std::wstring& path) {
    try {
      Common::ShellOpen(std::filesystem::path(Common::WideToUtf8(path)));
    } catch (const std::exception&) {
      // Opening the result is a courtesy: a failure is not reported.
    }
  };
  return hooks;
}

std::wstring ImageBaseName(const std::wstring& sourcePath) {
  const std::wstring stem = std::filesystem::path(Common::WideToUtf8(sourcePath)).stem().wstring();
  return stem.empty() ? std::wstring(L"Document") : stem;
}

void ConvertToTxt(Core::Document& document, std::vector<int> pageIndices, std::wstring targetPath, bool openAfter,
                  bool keepCropped, TxtConverter::PageDividerPtr divider,
                  std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics) {
  GuiConversionPort port;
  TxtConverter::Converter converter(document, std::move(pageIndices), std::move(targetPath), openAfter, keepCropped,
                                    std::move(divider), std::move(statistics), port, ProgramResultHooks());
  RunWithProgress(converter, DialogShortText(L"IDS_CONVERT_TO_TXT", L"Convert to Text Document"));
}

void ConvertToImage(Core::Document& document, std::vector<int> pageIndices, std::wstring outputFolder,
                    const std::wstring& sourcePath, std::wstring format, bool openFolder) {
  GuiConversionPort port;
  ImageConverter::Converter converter(document, std::move(pageIndices), std::move(outputFolder),
                                      ImageBaseName(sourcePath), std::move(format), openFolder, port,
                                      ProgramResultHooks());
  RunWithProgress(converter, DialogShortText(L"IDS_CONVERT_TO_IMAGE", L"Convert to Image"));
}

}  // namespace Converter
