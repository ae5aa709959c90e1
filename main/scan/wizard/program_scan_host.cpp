#include "main/scan/wizard/program_scan_host.h"

#include <stdexcept>
#include <system_error>

#include "common/product_name.h"
#include "core/objects/base/pdf_core.h"
#include "main/command/permissions/permission.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_registry.h"
#include "main/document/controller/document_view_link.h"
#include "main/document/files/file_open_manager.h"
#include "main/document/files/pdf_document.h"
#include "main/scan/builders/append_pages_step.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Scanner {

namespace fs = std::filesystem;

namespace {

constexpr unsigned kScanInsertPagesKind = Command::Permission::kInsertPages;

// "Text|*.a;*.b|Text|*.c||" as the dialog's filter pairs.
std::vector<std::pair<std::wstring, std::wstring>> ScanFilterPairs(const std::wstring& filter) {
  std::vector<std::wstring> parts;
  std::wstring part;
  for (wchar_t c : filter) {
    if (c == L'|') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  std::vector<std::pair<std::wstring, std::wstring>> pairs;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
    if (!parts[i].empty() && !parts[i + 1].empty()) pairs.emplace_back(parts[i], parts[i + 1]);
  return pairs;
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

}  // namespace

ProgramScanHost::ProgramScanHost(Documents::FileOpenManager& files, Documents::DocumentRegistry& documents,
                                 std::function<void(const fs::path&)> showFiles, fs::path templatePath,
                                 Recognize recognize)
    : files_(files),
      documents_(documents),
      showFiles_(std::move(showFiles)),
      templatePath_(std::move(templatePath)),
      recognize_(std::move(recognize)) {}

void ProgramScanHost::EnableOwner(bool enabled) {
  if (Platform::Ui::Window* window = Dialogs::SkinDialog::MainWindow()) window->SetEnabled(enabled);
}

void ProgramScanHost::ShowMessage(const std::wstring& text) { Message::ShowText(text); }

bool ProgramScanHost::AskYesNo(const std::wstring& text) {
  Message::Buttons buttons;
  buttons.Add(Message::StandardCaption(Message::Id::Yes), Message::Id::Yes);
  buttons.Add(Message::StandardCaption(Message::Id::No), Message::Id::No);
  return Message::ShowButtons(Common::kProductNameW, text, buttons, Message::Icon::Question) == Message::Id::Yes;
}

int ProgramScanHost::AskButtons(const std::wstring& text, const std::vector<std::pair<std::wstring, int>>& buttons) {
  Message::Buttons shown;
  for (const auto& [caption, id] : buttons) shown.Add(caption, id);
  const int answer = Message::ShowButtons(Common::kProductNameW, text, shown, Message::Icon::Question);
  for (const auto& [caption, id] : buttons)
    if (id == answer) return answer;
  return 0;
}

bool ProgramScanHost::ChooseSaveFile(fs::path& path, const std::wstring& defaultExtension, const std::wstring& filter) {
  Platform::Ui::FileDialogRequest request;
  request.save = true;
  request.folder = path.parent_path();
  request.fileName = Platform::FromPath(path.filename());
  request.filters = ScanFilterPairs(filter);
  // Asked while the job holds the main window disabled: a dialog of that window would be too.
  const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request, nullptr);
  if (!result.accepted || result.paths.empty()) return false;
  path = result.paths.front();
  if (!path.has_extension() && !defaultExtension.empty()) path.replace_extension(Platform::ToPath(defaultExtension));
  return true;
}

bool ProgramScanHost::ChooseOpenFile(fs::path& path, const std::wstring& defaultExtension, const std::wstring& filter) {
  Platform::Ui::FileDialogRequest request;
  request.filters = ScanFilterPairs(filter);
  const Platform::Ui::FileDialogResult result =
      Platform::Ui::Modal::FileDialog(request, Dialogs::SkinDialog::MainWindow());
  if (!result.accepted || result.paths.empty()) return false;
  path = result.paths.front();
  if (!path.has_extension() && !defaultExtension.empty()) path.replace_extension(Platform::ToPath(defaultExtension));
  return true;
}

bool ProgramScanHost::RecognizeImageToFile(const std::shared_ptr<Core::Image>& image, const fs::path& output) {
  return recognize_ && recognize_(image, output);
}

std::wstring ProgramScanHost::Text(const std::wstring& key, const std::wstring& fallback) {
  return Dialogs::DialogText(key, fallback.c_str());
}

void ProgramScanHost::OpenAsNew(const fs::path& path, const std::wstring& title, bool numberTitle) {
  try {
    files_.Open(path, title, true, numberTitle);
  } catch (const std::exception& error) {
    Message::ShowTextNarrow(error.what());
  }
}

void ProgramScanHost::OpenFile(const fs::path& path) { files_.LoadDocument(path); }

std::shared_ptr<Documents::DocumentController> ProgramScanHost::OpenDocumentAt(const fs::path& path) const {
  for (const std::shared_ptr<Documents::DocumentController>& controller : documents_.Documents()) {
    const Documents::PDFDocument* document = controller ? controller->GetDocument() : nullptr;
    if (document && !document->GetPathName().empty() && SameFile(document->GetPathName(), path)) return controller;
  }
  return nullptr;
}

bool ProgramScanHost::IsOpenInWorkspace(const fs::path& path) { return OpenDocumentAt(path) != nullptr; }

bool ProgramScanHost::OpenDocumentAllowsInsert(const fs::path& path) {
  const std::shared_ptr<Documents::DocumentController> controller = OpenDocumentAt(path);
  return controller && controller->GetPermissions().IsAllowed(kScanInsertPagesKind, false);
}

bool ProgramScanHost::AppendToOpenDocument(const fs::path& path, Core::Document& source) {
  const std::shared_ptr<Documents::DocumentController> controller = OpenDocumentAt(path);
  Documents::PDFDocument* target = controller ? controller->GetDocument() : nullptr;
  if (!target) return false;
  const int firstNew = target->GetPageCount();
  // The views hear of the new pages from the controller, and of their undo and redo too.
  if (!AppendPagesAsOneStep(*target, source, controller->AnnotationsRefresh(false))) return false;
  controller->NotifyPagesChanged(false);
  if (Documents::DocumentViewLink* view = controller->GetFirstView()) view->GoToPage(firstNew + 1);
  return true;
}

void ProgramScanHost::ShowFiles(const fs::path& fileOrFolder) {
  if (showFiles_) showFiles_(fileOrFolder);
}

fs::path ProgramScanHost::TemporaryFolder() { return Core::PDFCore::GetTempDirectory(); }

}  // namespace Scanner
