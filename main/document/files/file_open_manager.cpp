#include "main/document/files/file_open_manager.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <stdexcept>
#include <system_error>

#include "common/files/file_extension.h"
#include "common/process/session.h"
#include "common/text_conversion.h"
#include "core/objects/base/pdf_core.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/document/controller/document_registry.h"
#include "main/document/controller/document_ui.h"
#include "main/document/controller/document_window.h"
#include "main/document/files/open_file_exception.h"
#include "main/document/files/open_file_from_web.h"
#include "main/document/files/pdf_document.h"
#include "main/document/forms/fill_new_form.h"
#include "main/document/text/text_pouring_job.h"
#include "platform/wide_path.h"

namespace Documents {

namespace fs = std::filesystem;

namespace {

constexpr wchar_t kSupportAddress[] = L"https://www.kelopdf.com/support";

// Files the desktop would run rather than show.
bool CouldRunCode(const fs::path& path) {
  static constexpr std::array<const wchar_t*, 20> kRunnable = {
      L".desktop", L".sh",  L".bash", L".csh", L".zsh", L".py",  L".pl",       L".rb",  L".php", L".jar",
      L".run",     L".bin", L".exe",  L".bat", L".cmd", L".com", L".appimage", L".msi", L".js",  L".vbs"};
  const std::wstring extension = Common::LowerExtension(path);
  if (std::find(kRunnable.begin(), kRunnable.end(), extension) != kRunnable.end()) return true;
  std::error_code error;
  const auto status = fs::status(path, error);
  if (error) return true;
  using fs::perms;
  return (status.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
}

std::wstring TextOf(const wchar_t* key, const wchar_t* english) { return Dialogs::DialogText(key, english); }

}  // namespace

FileOpenManager::FileOpenManager(DocumentUi& ui, DocumentRegistry& registry, DocumentWindowFactory& windows,
                                 DocumentEnvironment environment)
    : ui_(ui), registry_(registry), windows_(windows), environment_(std::move(environment)) {}

bool FileOpenManager::IsConvertible(const std::wstring& extension) {
  // Every kind a converter takes: the images (TIFF among them), text and comic books have
  // converters of their own, the rest goes to the office suite, which reads the OpenDocument kinds
  // and RTF as well as the Office ones. The file manager's "Convert to PDF" shows on every file and the program
  // refuses by this list.
  static constexpr std::array<const wchar_t*, 25> kConvertible = {
      L".jpg", L".jpeg", L".gif",  L".png", L".bmp", L".tif", L".tiff", L".docx", L".doc",
      L".rtf", L".odt",  L".xlsx", L".xls", L".ods", L".ppt", L".pptx", L".odp",  L".odg",
      L".txt", L".cbr",  L".cbz",  L".pub", L".msg", L".htm", L".html"};
  std::wstring lower = extension;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return std::find(kConvertible.begin(), kConvertible.end(), lower) != kConvertible.end();
}

int FileOpenManager::Classify(const fs::path& path) {
  fs::path target = path;
  std::error_code error;
  // A link counts as what it points to; one that cannot be followed names no type.
  if (fs::is_symlink(fs::symlink_status(path, error))) {
    target = fs::canonical(path, error);
    if (error) return kOther;
  }
  const std::wstring extension = Common::LowerExtension(target);
  if (extension.empty()) return kOther;
  if (extension == L".pdf") return kPdf;
  if (extension == L".wwf") return kWwf;
  if (extension == L".template") return kTemplate;
  return IsConvertible(extension) ? kConvertible : kOther;
}

bool FileOpenManager::FileExists(const fs::path& path) {
  std::error_code error;
  if (!path.empty() && fs::exists(path, error)) return true;
  ui_.ShowMessage(
      FormatText(TextOf(L"IDS_OPEN_FILE_NOT_FOUND", L"The file %1% was not found."), Platform::FromPath(path)),
      DocumentUi::kIconError);
  return false;
}

std::shared_ptr<DocumentController> FileOpenManager::LoadDocument(const fs::path& path) {
  if (!FileExists(path)) return nullptr;
  const int type = Classify(path);
  if (type == kPdf || type == kWwf || type == kOther) return OpenWithErrors(path, type == kPdf || type == kWwf);
  if (type == kConvertible) return OpenConverted(path);
  return nullptr;  // a template named directly opens nothing
}

std::shared_ptr<DocumentController> FileOpenManager::OpenConverted(const fs::path& path) {
  fs::path converted;
  try {
    converted = Core::PDFCore::MakeTempFileName("pdf");
  } catch (const std::exception&) {}
  if (!converted.empty() && environment_.convertToPdf && environment_.convertToPdf(path, converted)) {
    // A new, unsaved document named after the file it came from.
    if (auto controller = Open(converted, Platform::FromPath(path.stem()), true, false)) return controller;
  }
  std::error_code ignored;
  if (!converted.empty()) fs::remove(converted, ignored);
  // A text file whose pouring the user stopped failed at nobody's fault.
  if (!TakeStoppedPouring()) ReportConversionFailed(path);
  return nullptr;
}

std::shared_ptr<DocumentController> FileOpenManager::OpenWithErrors(const fs::path& path, bool reportAsCorrupt) {
  try {
    return OpenFromTemplate(path);
  } catch (const OpenFileException&) {
    if (reportAsCorrupt)
      ReportCorrupt(path);
    else
      ReportUnsupported();
  } catch (const std::logic_error& error) {
    ui_.ShowMessage(Common::Utf8ToWide(error.what()), DocumentUi::kIconError);
  } catch (const fs::filesystem_error&) {}
  return nullptr;
}

std::shared_ptr<DocumentController> FileOpenManager::Open(const fs::path& path, const std::wstring& title,
                                                          bool markUnsaved, bool numberTitle,
                                                          bool applyDefaultPageSize) {
  if (!FileExists(path)) return nullptr;
  const int type = Classify(path);
  if (type != kPdf && type != kWwf && type != kTemplate)
    throw std::runtime_error(Common::WideToUtf8(TextOf(L"IDS_UNSUPPORTED_ERROR", L"This file type is not supported.")));
  std::shared_ptr<DocumentController> controller;
  try {
    controller = OpenTemporary(path);
  } catch (const OpenFileException&) {
    ReportCorrupt(path);
    return nullptr;
  }
  if (!controller) return nullptr;
  PDFDocument& document = *controller->GetDocument();
  document.SetTitle(numberTitle ? NumberedTitle(title, true) : title);
  if (markUnsaved) document.SetUnsavedNew(true);
  if (applyDefaultPageSize && environment_.defaultPageSize) controller->ApplyPageSize(environment_.defaultPageSize());
  if (controller->window) controller->window->RefreshTitle();
  return controller;
}

std::shared_ptr<DocumentController> FileOpenManager::ChooseAndOpen() {
  const auto path = ui_.AskOpenPath();
  if (!path || path->empty()) return nullptr;
  if (openFromWeb && IsWebAddress(Platform::FromPath(*path))) return openFromWeb(Platform::FromPath(*path));
  return LoadDocument(*path);
}

std::shared_ptr<DocumentController> FileOpenManager::OpenOrLaunch(const fs::path& path) {
  std::error_code error;
  if (path.empty() || !fs::exists(path, error)) {
    FileExists(path);
    return nullptr;
  }
  const int type = Classify(path);
  if ((type == kPdf || type == kWwf) && !environment_.hidden) return LoadDocument(path);
  // Without a window nobody could be asked; a file that could run code is never handed on.
  if (environment_.hidden || CouldRunCode(path)) {
    if (!environment_.hidden) ReportUnsupported();
    return nullptr;
  }
  const std::wstring question =
      FormatText(TextOf(L"IDS_OPEN_EXTERNAL_FILE", L"Open %1% with the application your desktop uses for it?"),
                 Platform::FromPath(path.filename()));
  if (ui_.AskYesNoCancel(question) == DocumentUi::kYes) ui_.ShellOpen(path);
  return nullptr;
}

std::shared_ptr<DocumentController> FileOpenManager::CreateNewDocument(const fs::path& programFolder) {
  const fs::path path = programFolder / "Templates" / "Empty.template";
  std::error_code error;
  const auto failed = [this] {
    ui_.ShowMessage(FormatText(TextOf(L"IDS_CREATE_NEW_FILE_ERROR", L"%1% cannot create a new document."),
                               DocumentController::kProduct),
                    DocumentUi::kIconError);
  };
  if (!fs::exists(path, error)) {
    failed();
    return nullptr;
  }
  try {
    return Open(path, TextOf(L"IDS_NEW_DOCUMENT_TITLE", L"Untitled"), false, true, true);
  } catch (const fs::filesystem_error&) {
    failed();
  } catch (const std::exception& e) {
    ui_.ShowMessage(Common::Utf8ToWide(e.what()), DocumentUi::kIconError);
  }
  return nullptr;
}

std::shared_ptr<DocumentController> FileOpenManager::CreateNewForm(const fs::path& programFolder,
                                                                   const std::string& name,
                                                                   const FormTemplateAnswers& answers) {
  const fs::path folder = programFolder / "Templates";
  const fs::path path = folder / (name + ".template");
  std::error_code error;
  if (!fs::exists(path, error)) {
    ui_.ShowMessage(FormatText(TextOf(L"IDS_CREATE_NEW_FILE_ERROR", L"%1% cannot create a new document."),
                               DocumentController::kProduct),
                    DocumentUi::kIconError);
    return nullptr;
  }
  std::shared_ptr<DocumentController> controller;
  try {
    controller = Open(path, TextOf(L"IDS_NEW_FORM_TITLE", L"New Form"), false, true);
    if (controller && controller->GetDocument())
      FillNewForm(*controller->GetDocument(), answers, [folder](const std::string& button) {
        const fs::path found = folder / (button + ".template");
        std::error_code missing;
        return fs::exists(found, missing) ? found : fs::path();
      });
  } catch (const std::exception& e) {
    ui_.ShowMessage(Common::Utf8ToWide(e.what()), DocumentUi::kIconError);
  }
  return controller;
}

std::wstring FileOpenManager::NumberedTitle(const std::wstring& title, bool count) {
  int& opened = titleCounters_[title];
  const int number = opened + 1;
  if (count) opened = number;
  return title + L" " + std::to_wstring(number);
}

std::shared_ptr<DocumentController> FileOpenManager::OpenFromTemplate(const fs::path& path) {
  // One path, one document: an open one is brought to the front.
  for (const auto& controller : registry_.Documents()) {
    const PDFDocument* document = controller->GetDocument();
    if (document && document->GetPathName() == path) {
      if (controller->window) controller->window->Activate();
      return controller;
    }
  }
  return OpenInWindow(path, false);
}

std::shared_ptr<DocumentController> FileOpenManager::OpenTemporary(const fs::path& path) {
  return OpenInWindow(path, true);
}

std::shared_ptr<DocumentController> FileOpenManager::OpenInWindow(const fs::path& path, bool temporary) {
  return registry_.Open([&](const std::shared_ptr<DocumentController>& controller) -> PDFDocument* {
    controller->SetDocument(
        std::make_unique<PDFDocument>(ui_, environment_.services ? environment_.services() : Core::DocumentServices{}));
    if (environment_.post) {
      std::weak_ptr<DocumentController> weak = controller;
      controller->closeDocument = [this, weak] {
        environment_.post([this, weak] {
          if (const auto lost = weak.lock()) registry_.Unregister(lost->GetDocument());
        });
      };
    }
    controller->window = windows_.CreateWindow(controller);
    if (!controller->window) return nullptr;
    Core::DocumentAuthorInfo author;
    if (temporary) author = {Common::GetCurrentUserName(), DocumentController::kProduct, {}};
    bool loaded = false;
    try {
      loaded = controller->Open(path, author);
    } catch (...) {
      // No empty window stays behind a failed load.
      controller->window.reset();
      throw;
    }
    if (!loaded) {
      controller->window.reset();
      return nullptr;
    }
    if (!temporary) {
      controller->GetDocument()->SetPathName(path);
      // The recent-documents list shows the first page of every file the user opened.
      controller->GetDocument()->SaveThumbnail(environment_.thumbnailsFolder, Platform::FromPath(path), false);
    }
    controller->window->RefreshTitle();
    return controller->GetDocument();
  });
}

void FileOpenManager::ReportCorrupt(const fs::path& path) {
  ui_.ShowMessage(
      TextOf(L"IDS_OPEN_FILE_ERROR_CORRUPT", L"The file is corrupt and cannot be opened.") + FileAndReason(path, {}),
      DocumentUi::kIconError);
}

void FileOpenManager::ReportUnsupported() {
  ui_.ShowMessage(TextOf(L"IDS_UNSUPPORTED_ERROR", L"This file type is not supported."), DocumentUi::kIconError);
}

void FileOpenManager::ReportConversionFailed(const fs::path& path) {
  std::wstring text = FormatText(TextOf(L"IDS_CONVERSION_FAILED", L"The file %1% could not be converted to PDF."),
                                 Platform::FromPath(path.filename()));
  const auto at = text.find(L"%2%");
  if (at != std::wstring::npos) text.replace(at, 3, kSupportAddress);
  ui_.ShowMessage(text, DocumentUi::kIconError);
}

}  // namespace Documents
