/*
 * Works out the output file of an office conversion, either beside the document or picked with
 * Save As, and accepts it on OK. The path beside the document is fixed at construction, while
 * browsing replaces only the specific path. Both go through the same extension test, and OK
 * settles pages and content before it asks about replacing a file.
 */
#include "main/dialogs/convert/office_convert_dialog.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>

#include "common/installer/office_file_filter.h"
#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/objects/base/pdf_core.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace {

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

// The extension of the last path element from its last ".", dot included.
std::wstring ExtensionOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L'/');
  const std::size_t dot = path.find_last_of(L'.');
  // A dot in a folder name does not count: in "/a.b/readme" the last dot is at 2 and the last
  // slash at 4, so there is no extension.
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
  return path.substr(dot);
}

// The extension is compared without its dot and in lower case, so ".DOCX" matches an entry "docx";
// the entries themselves must be lower case.
bool Accepts(const OfficeConvertDialog::FileType& type, const std::wstring& extension) {
  const std::wstring bare = extension.empty() ? extension : Lower(extension.substr(1));
  return !extension.empty() && std::find(type.accepted.begin(), type.accepted.end(), bare) != type.accepted.end();
}

}  // namespace

// `path` is copied into the confirmed path before it is moved into the specific one, and the last
// initializer reads title_ and type_. All this relies on the order in which the members are
// declared.
OfficeConvertDialog::OfficeConvertDialog(Core::Document& document, std::wstring title, std::wstring path,
                                         int currentPage, const Controls& ids, const Texts& texts, FileType type,
                                         bool openEnabled, int templateHeight, int ocrWidth, ContentAnalyzer* analyzer,
                                         Platform::Ui::Window* parent)
    : ConversionDialog(document, currentPage, ids, texts, openEnabled, templateHeight, ocrWidth, analyzer, parent),
      title_(std::move(title)),
      type_(std::move(type)),
      confirmedPath_(path),
      specificPath_(std::move(path)),
      sameFolderPath_(SameFolderPath(Platform::FromPath(document.GetFilePath()), title_, type_)) {}

std::wstring OfficeConvertDialog::SameFolderPath(const std::wstring& documentPath, const std::wstring& title,
                                                 const FileType& type) {
  try {
    std::wstring path = documentPath;
    // A document never saved is placed in the documents folder under its title; without a title
    // there is no target.
    if (path.empty()) {
      if (title.empty()) return {};
      path = Platform::FromPath(Core::PDFCore::GetDocumentsFolder() / Platform::ToPath(title));
    }
    const std::wstring extension = ExtensionOf(path);
    // With the default extension "docx", "/d/My.PDF" loses four characters and becomes
    // "/d/My.docx", while "/d/notes.v2" becomes "/d/notes.v2.docx" unless "v2" is accepted.
    if (Lower(extension) == L".pdf")
      return path.substr(0, path.size() - extension.size()) + L"." + type.defaultExtension;
    return Accepts(type, extension) ? path : path + L"." + type.defaultExtension;
  } catch (const std::exception&) {
    return {};
  }
}

std::wstring OfficeConvertDialog::WithExtension(const std::wstring& path, const FileType& type) {
  return Accepts(type, ExtensionOf(path)) ? path : path + L"." + type.defaultExtension;
}

void OfficeConvertDialog::OnBrowse() {
  try {
    std::wstring name = title_;
    // Only a ".pdf" ending is cut from the proposed name; other dots in a title stay.
    if (const std::wstring extension = ExtensionOf(name); Lower(extension) == L".pdf") {
      name.resize(name.size() - extension.size());
    }
    Platform::Ui::FileDialogRequest request;
    request.save = true;
    request.fileName = name;
    request.filters = Common::OfficeFileFilter::SplitFilter(type_.filter);
    // OK asks before a file is replaced, not the file dialog.
    request.acceptName = [](const std::filesystem::path&, int) { return true; };
    const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request, this);
    if (result.accepted && !result.paths.empty()) {
      specificPath_ = WithExtension(Platform::FromPath(result.paths.front()), type_);
      ShowTarget();
    }
  } catch (const std::exception&) {
    // A name the file system cannot take: nothing changes.
  }
  // Runs after a cancelled dialog too, so a path chosen earlier still enables OK.
  if (!specificPath_.empty()) EnableItem(Platform::Ui::DialogResult::Ok, true);
}

void OfficeConvertDialog::OnOK() {
  if (!ConfirmPagesAndContent()) return;
  const std::wstring target = ChosenTarget();
  // With no target the dialog stays open. AcceptTarget may clear confirmedPath_, so a later OK on
  // that file asks again.
  if (target.empty() || !Prompts().AcceptTarget(Caption(), target, confirmedPath_)) return;
  // Set only once everything is accepted; a cancelled dialog leaves the output path empty.
  outputPath_ = target;
  EndDialog(Platform::Ui::DialogResult::Ok);
}

}  // namespace Dialogs
