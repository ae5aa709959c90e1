#include "main/convert/program_document_exports.h"

#include <optional>
#include <utility>

#include "common/installer/installed_products.h"
#include "common/product_name.h"
#include "main/convert/conversion_port.h"
#include "main/convert/convert_commands.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Converter {

namespace {

void ReportNoConverter(const std::wstring& output) {
  std::wstring text = Dialogs::DialogText(L"IDS_CONVERSION_FAILED", L"The file %1% could not be converted.");
  if (const auto at = text.find(L"%1%"); at != std::wstring::npos) text.replace(at, 3, output);
  Message::Show(Common::kProductNameW, text, ConversionPort::kOk, ConversionPort::kIconError,
                Dialogs::SkinDialog::MainWindow());
}

// The dialog's choices to the converter; true when the dialog ended with OK.
bool Hand(Core::Document& document, std::optional<ConversionChoices> choices, const ChoicesConverter& convert) {
  if (!choices) return false;
  if (convert) {
    convert(document, std::move(*choices));
  } else {
    ReportNoConverter(choices->output);
  }
  return true;
}

}  // namespace

Documents::DocumentExports ProgramDocumentExports(ChoicesConverters converters) {
  Documents::DocumentExports exports;
  if (!converters.word) {
    converters.word = [](Core::Document& document, ConversionChoices choices) {
      ConvertToWord(document, std::move(choices.pageIndices), std::move(choices.output), choices.openAfter,
                    Common::IsOfficeAppInstalledAnyGeneration(1), std::move(choices.statistics));
    };
  }
  exports.toWord = [convert = converters.word](Core::Document& document, const std::wstring& title,
                                               const std::wstring& target, int page) {
    return Hand(document, AskConvertToWord(document, title, page, target), convert);
  };
  if (!converters.excel) {
    converters.excel = [](Core::Document& document, ConversionChoices choices) {
      ConvertToExcel(document, std::move(choices.pageIndices), std::move(choices.output), choices.openAfter);
    };
  }
  exports.toExcel = [convert = converters.excel](Core::Document& document, const std::wstring& title,
                                                 const std::wstring& target, int page) {
    return Hand(document, AskConvertToExcel(document, title, page, target), convert);
  };
  if (!converters.html) {
    converters.html = [](Core::Document& document, ConversionChoices choices) {
      ConvertToHtml(document, std::move(choices.pageIndices), std::move(choices.output), choices.openAfter,
                    choices.folderCreated, std::move(choices.statistics));
    };
  }
  // The HTML dialog proposes its own folder.
  exports.toHtml = [convert = converters.html](Core::Document& document, const std::wstring& title, const std::wstring&,
                                               int page) {
    return Hand(document, AskConvertToHtml(document, title, page), convert);
  };
  exports.toTxt = [](Core::Document& document, const std::wstring& title, const std::wstring& target, int page) {
    return RunConvertToTxt(document, title, page, target);
  };
  exports.images = [](Core::Document& document, const std::wstring& title, int page) {
    return RunConvertToImage(document, title, page);
  };
  return exports;
}

}  // namespace Converter
