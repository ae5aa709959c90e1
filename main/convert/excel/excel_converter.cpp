#include "main/convert/excel/excel_converter.h"

#include <algorithm>
#include <cwctype>
#include <fstream>
#include <system_error>
#include <utility>

#include "common/files/file_tests.h"
#include "common/installer/installed_products.h"
#include "common/temp_files.h"
#include "common/text_conversion.h"
#include "core/page/page/page.h"
#include "main/convert/conversion_port.h"
#include "main/convert/excel/excel_application.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/atomic_file.h"
#include "platform/wide_path.h"

namespace Converter::ExcelConverter {

namespace {

constexpr unsigned kIconInformation = 3;

// The extension without its dot, lower case.
std::wstring LowerExtension(const std::wstring& path) {
  std::wstring extension = Platform::FromPath(Platform::ToPath(path).extension());
  if (!extension.empty()) extension.erase(0, 1);
  for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return extension;
}

// Copies `from` over `to` in one step; false on any failure, the destination then unchanged.
bool CopyInOneStep(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  Platform::AtomicFile file;
  if (file.Create(to) != Platform::Error::Success) return false;
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    if (in.gcount() > 0 && file.Write(buffer, static_cast<std::size_t>(in.gcount())) != Platform::Error::Success) {
      return false;
    }
  }
  if (in.bad()) return false;
  return file.Commit() == Platform::Error::Success;
}

}  // namespace

Converter::Converter(Core::Document& document, std::vector<int> pageIndices, std::wstring sourcePath,
                     std::wstring destination, bool openAfter, ConversionPort& port, ResultHooks hooks)
    : BaseConverter(document, std::move(pageIndices), nullptr, port),
      sourcePath_(std::move(sourcePath)),
      destination_(std::move(destination)),
      openAfter_(openAfter),
      hooks_(std::move(hooks)) {}

Converter::~Converter() {
  Join();
  RemoveTemporaryFiles();
}

bool Converter::BeginConversion() {
  std::error_code error;
  folder_ = Common::GetTempPath() / ("kelo-sheet-" + Common::WideToUtf8(Common::NewUniqueName()));
  std::filesystem::create_directories(folder_, error);
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, error);
  return true;
}

void Converter::ConvertPage(PageData& data) {
  if (!data.page) return;
  workbook_.AddPage(*data.page, [this] { return IsCancelled(); });
  SetProgress(1.0f);
}

void Converter::EndConversion() {
  const bool any = !workbook_.IsEmpty();
  const bool keep = ConfirmSaveAfterCancel(any);
  if (!any) {
    ShowNoTableMessage();
    openAfter_ = false;
  } else if (keep) {
    std::filesystem::path path = WriteWorkbook();
    const std::wstring extension = LowerExtension(destination_);
    if (!path.empty() && (extension == L"xlsx" || extension == L"xls") && ExcelApplication::IsAvailable()) {
      path = SaveWithOffice(path);
    }
    if (!path.empty()) {
      CopyToDestination(path);
    } else {
      ShowMessage(Dialogs::DialogText(L"IDC_CONV_TO_EXCEL_FAILED", L"The conversion to a spreadsheet failed."),
                  ConversionPort::kIconError);
      openAfter_ = false;
    }
  } else {
    openAfter_ = false;
  }
  RemoveTemporaryFiles();
}

void Converter::ShowNoTableMessage() {
  const std::filesystem::path source = Platform::ToPath(sourcePath_);
  std::wstring text;
  // Case-sensitive on purpose: only the program's own kind of name is quoted.
  if (source.extension() == ".pdf") {
    text = Platform::FromPath(source.filename()) + L" " +
           Dialogs::DialogText(L"IDC_CONV_TO_EXCEL_NO_TABLE", L"contains no text or tables to convert.");
  } else {
    text = Dialogs::DialogText(L"IDC_CONV_TO_EXCEL_CUR_DOC_NO_TABLE",
                               L"The current document contains no text or tables to convert.");
  }
  ShowMessage(text, kIconInformation);
}

std::filesystem::path Converter::WriteWorkbook() {
  const std::filesystem::path path = folder_ / (Common::WideToUtf8(Common::NewUniqueName()) + ".xml");
  temporary_.push_back(path);
  if (workbook_.Save(path) != Platform::Error::Success) return {};
  return path;
}

std::filesystem::path Converter::SaveWithOffice(const std::filesystem::path& workbook) {
  const auto made = ExcelApplication::SaveAs(workbook, Common::WideToUtf8(LowerExtension(destination_)), folder_);
  if (!made) return {};
  temporary_.push_back(*made);
  return *made;
}

void Converter::CopyToDestination(const std::filesystem::path& file) {
  while (true) {
    bool copied = false;
    try {
      if (Common::GetFileUseState(destination_) != Common::FileUseState::Locked) {
        std::error_code error;
        const std::filesystem::path target = Platform::ToPath(destination_);
        if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
        copied = !error && CopyInOneStep(file, target);
      }
    } catch (const std::exception&) {
      copied = false;
    }
    if (copied) return;
    if (!AskForAnotherDestination()) {
      openAfter_ = false;
      return;
    }
  }
}

bool Converter::AskForAnotherDestination() {
  const int answer = Ask(Dialogs::DialogText(L"IDS_DEST_FILE_LOCKED",
                                             L"Destination file is locked. Do you want to specify another file name?"),
                         {ConversionPort::kYes, ConversionPort::kNo}, ConversionPort::kIconWarning);
  if (answer != ConversionPort::kYes || !hooks_.chooseFile) return false;
  const std::wstring fallback = Common::GetDefaultExcelExtension();
  const auto chosen =
      hooks_.chooseFile(fallback, Dialogs::DialogText(L"IDF_EXCEL", L"MS Excel Files"), L"*." + fallback);
  if (!chosen || chosen->empty()) return false;
  const auto known = Common::GetExcelExtensions();
  const std::wstring extension = LowerExtension(*chosen);
  destination_ = std::find(known.begin(), known.end(), extension) != known.end() ? *chosen : *chosen + L"." + fallback;
  return true;
}

void Converter::RemoveTemporaryFiles() {
  std::error_code error;
  for (const auto& path : temporary_) std::filesystem::remove(path, error);
  temporary_.clear();
  if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
}

void Converter::OpenResult() {
  if (!openAfter_) return;
  if (hooks_.tryOpen) {
    if (hooks_.tryOpen(destination_)) return;
    ShowMessage(
        Dialogs::DialogText(L"IDC_CONV_TO_EXCEL_OPEN_FAILED", L"The converted spreadsheet could not be opened."),
        ConversionPort::kIconError);
  } else if (hooks_.open) {
    hooks_.open(destination_);
  }
}

}  // namespace Converter::ExcelConverter
