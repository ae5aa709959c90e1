// The page commands that read or write other files: insert, extract and split.

#include <filesystem>

#include "core/objects/base/pdf_core.h"
#include "main/command/actions/action_registry.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/permissions/permission.h"
#include "main/command/tool.h"
#include "main/command/view_document_files_port.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_pages_port.h"
#include "main/command/view_tools_port.h"
#include "main/commands/pages/extract_pages_action.h"
#include "main/commands/pages/insert_page_action.h"
#include "main/commands/pages/split_document_action.h"
#include "main/dialogs/pages/operations/insert_pages_dialog.h"
#include "main/dialogs/pages/operations/split_document_dialog.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Commands {

InsertPageAction::InsertPageAction() : PagesAction(Command::Permission::kInsertPages, true) {}

// Collects what the dialog needs from the view, partly as callbacks, and changes the document only
// after OK; a missing port, a refused permission or a cancelled dialog returns false.
bool InsertPageAction::Perform(int pageCount, int currentPage, Platform::Ui::Window* owner,
                               Command::ViewPagesPort& view, const Command::ActionParams& params) {
  Command::ViewDocumentFilesPort* files = Command::GetActiveView<Command::ViewDocumentFilesPort>();
  if (!files || !Allowed(Kind())) return false;
  Dialogs::InsertPagesDialog::Services services;
  // These callbacks hold a bare port pointer or a reference to the view, so they are valid only
  // while the view stays open; the modal dialog is local and ends with this method.
  services.open = [files](const std::filesystem::path& pdf) { return files->OpenDocumentFile(pdf); };
  services.convert = [files](const std::filesystem::path& file) { return files->ConvertToPdfFile(file); };
  services.emptyTemplate = files->GetEmptyTemplatePath();
  services.pageModified = [&view](unsigned page) { return view.IsPageModified(page); };
  services.runCommand = [](int command) { Command::ActionRegistry::Run(command); };
  Dialogs::InsertPagesDialog dialog(pageCount, StartPage(currentPage, params), files->GetSharedDocument(),
                                    std::move(services), owner);
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return false;
  view.InsertPages(dialog.GetSource(), dialog.GetInsertAfter(), dialog.GetPages(), dialog.IsBlank());
  return true;
}

ExtractPagesAction::ExtractPagesAction() : PagesAction(Command::Permission::kExtractPages, true) {}

// Leaves the dialog and the writing to the view's port and gives it only the page to start from;
// the page count, owner and page port are not used.
bool ExtractPagesAction::Perform(int, int currentPage, Platform::Ui::Window*, Command::ViewPagesPort&,
                                 const Command::ActionParams& params) {
  Command::ViewDocumentFilesPort* files = Command::GetActiveView<Command::ViewDocumentFilesPort>();
  if (files && Allowed(Kind())) files->ExtractPagesToDocument(StartPage(currentPage, params));
  // The document is not changed.
  return false;
}

SplitDocumentAction::SplitDocumentAction() : PagesAction(Command::Permission::kSplitDocument, true) {}

// Overrides Execute instead of Perform, so it checks the ports and the permission itself.
void SplitDocumentAction::Execute(const Command::ActionParams& params) {
  const Command::ActiveViewPorts view = Command::GetActiveViewPorts();
  if (!view.tools || !view.navigation || !view.files || !Allowed(Kind())) return;
  // The tool changes before the dialog opens, so the view stays in the edit tool after a cancel
  // too.
  view.tools->SetTool(Command::Tool::kEdit);
  std::filesystem::path folder;
  try {
    const std::filesystem::path path = view.files->GetDocumentPath();
    // The dialog opens on the document's own folder, for example /docs for /docs/report.pdf; a
    // document without a path gets the documents folder.
    folder = path.empty() ? Core::PDFCore::GetDocumentsFolder() : path.parent_path();
  } catch (const std::exception&) {
    // Failing to find a folder does not stop the split: the dialog opens with an empty one.
    folder.clear();
  }
  Dialogs::SplitDocumentDialog dialog(view.navigation->GetPageCount(), folder, Dialogs::SkinDialog::MainWindow());
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return;
  view.files->SplitDocument(dialog.GetOutputFolder(), dialog.GetStartNumber(), dialog.GetParts());
  Refresh(params);
}

}  // namespace Commands
