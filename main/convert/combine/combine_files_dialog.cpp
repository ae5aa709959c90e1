/*
 * Shows the combine dialog and passes its buttons, edits and closing on to a
 * CombineFilesController. The constructor fills the ports through which the controller redraws the
 * list, moves the progress bar, shows messages and ends the dialog. Changes travel in two ways:
 * the controller's own operations call the changed port, while edits made directly on the row list
 * are redrawn by the handler that made them. The rows on screen are a copy, rebuilt in full from
 * the controller's list each time.
 */
#include "main/convert/combine/combine_files_dialog.h"

#include <functional>
#include <tuple>
#include <utility>

#include "common/files/file_size.h"
#include "common/product_name.h"
#include "main/controls/edits/report_control.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Converter::Combine {

namespace {

namespace fs = std::filesystem;
using D = CombineFilesDialog;
using Dialogs::DialogText;

// Captions left empty here are filled in by OnInitDialog in the user's language; the arrows and
// crosses need no translation.
Platform::Ui::DialogTemplate CombineTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 352;
  layout.height = 274;
  // Each entry gives left, top, width and height. The area from 30, 86 to 345, 230 is left free
  // for the list, which is not a template control and is embedded later.
  layout.controls = {
      {D::ChooseLabelId, ControlKind::Static, L"", 6, 7, 339, 8},
      {D::AddFilesId, ControlKind::PushButton, L"", 9, 24, 98, 43},
      {D::AddFolderId, ControlKind::PushButton, L"", 113, 24, 99, 43},
      {D::AddOpenedFilesId, ControlKind::PushButton, L"", 217, 24, 128, 43},
      {D::ArrangeLabelId, ControlKind::Static, L"", 6, 68, 339, 16},
      {D::MoveUpId, ControlKind::PushButton, L"\u25B2", 6, 86, 19, 18},
      {D::MoveDownId, ControlKind::PushButton, L"\u25BC", 6, 106, 19, 18},
      {D::RemoveId, ControlKind::PushButton, L"\u2715", 6, 125, 19, 18},
      {D::RemoveAllId, ControlKind::PushButton, L"\u2715\u2715", 6, 144, 19, 18},
      {D::AttachmentsId, ControlKind::CheckBox, L"", 30, 237, 302, 10},
      {D::ProgressId, ControlKind::ProgressBar, L"", 30, 253, 123, 14},
      {D::CombineId, ControlKind::PushButton, L"", 157, 253, 60, 14},
      {D::StopId, ControlKind::PushButton, L"", 221, 253, 60, 14},
      {D::CancelId, ControlKind::DefaultPushButton, L"", 285, 253, 60, 14},
  };
  return layout;
}

}  // namespace

// The caller's ports for loading files and for the open documents are kept; those that touch the
// window are replaced here, before the whole set is moved into the controller.
CombineFilesDialog::CombineFilesDialog(CombineFilesController::Ports ports, Platform::Ui::Window* parent)
    : SkinDialog(CombineTemplate(), parent), list_(std::make_unique<Controls::ReportControl>()) {
  ports.post = [](std::function<void()> task) { Platform::Ui::GuiThread::Post(std::move(task)); };
  ports.changed = [this] {
    ShowRows();
    UpdateControls();
  };
  ports.end = [this] { EndDialog(0); };
  // Runs before the controller changes state, so the full bar is set while the progress is still
  // shown. An outcome that is neither completed nor failed gets no message.
  ports.combined = [this](CombineJob::Outcome outcome) {
    if (outcome == CombineJob::Outcome::Completed) {
      SetItemPosition(ProgressId, 100);
      ShowMessage(L"IDS_COMBINE_COMPLETE", L"Combine is complete", ::Message::Icon::Information);
    } else if (outcome == CombineJob::Outcome::Failed) {
      ShowMessage(L"IDS_COMBINE_FAILED", L"Combine failed", ::Message::Icon::Error);
    }
  };
  ports.progress = [this](int percent) { SetItemPosition(ProgressId, percent); };
  // The questions of the job come from its worker.
  auto ask = [this](const std::wstring& path, bool last) {
    // Send hands back the answer, so the worker waits here until the user has replied; that is
    // also why the worker's arguments can be captured by reference.
    return Platform::Ui::GuiThread::Send([&] {
      std::wstring text = DialogText(L"IDS_COULD_NOT_ADD", L"Could not add") + L" \"" + path + L"\".";
      // After the last file there is nothing left to continue with, so the user is only told and
      // the answer is a plain true.
      if (last) {
        ::Message::Show(Common::kProductNameW, text, ::Message::Id::Ok, ::Message::Icon::Warning, this);
        return true;
      }
      text += L" " + DialogText(L"IDS_CONTINUE_COMBINE", L"Do you want to continue combine?");
      ::Message::Buttons buttons;
      ::Message::MakeButtons(::Message::MakeButtons(buttons, ::Message::Id::Yes), ::Message::Id::No);
      // Only Yes continues; any other result of the message counts as No.
      return ::Message::ShowButtons(Common::kProductNameW, text, buttons, ::Message::Icon::Warning, this) ==
             ::Message::Id::Yes;
    });
  };
  ports.job.askContinue = ask;
  controller_ = std::make_unique<CombineFilesController>(std::move(ports));
}

// The controller goes first, joining its worker while the window and the list that its ports use
// through this still exist.
CombineFilesDialog::~CombineFilesDialog() { controller_.reset(); }

void CombineFilesDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  // The command's text: its short form follows the line break.
  const std::wstring command = DialogText(L"2374", L"Combine several files into one PDF document.\nCombine Files");
  // Takes what follows the line break. A translation without one is used whole, since find then
  // returns npos and npos + 1 wraps round to 0.
  SetCaption(command.substr(command.find(L'\n') + 1));
  SetItemText(ChooseLabelId, DialogText(L"IDS_CHOOSE_FILES", L" Choose files you want to combine:  "));
  SetItemText(AddFilesId, DialogText(L"ID_CONVERTDLG_ADD_FILES", L"Add Files..."));
  SetItemText(AddFolderId, DialogText(L"ID_CONVERTDLG_ADD_FOLDERS", L"Add Folder..."));
  SetItemText(AddOpenedFilesId, DialogText(L"IDS_ADD_OPENED_FILES", L"Add Opened Files"));
  SetItemText(ArrangeLabelId, DialogText(L"IDS_ARRANGE_FILES",
                                         L"Arrange the files in the order you want them to appear in the new PDF:  "));
  SetItemText(AttachmentsId,
              DialogText(L"IDS_COMBINE_EMBEDDED_FILES", L"Convert supported attachments of the combined files"));
  SetItemText(CombineId, DialogText(L"IDC_COMBINE_BUTTON", L"Combine"));
  SetItemText(StopId, DialogText(L"IDS_STOP", L"Stop"));
  SetItemText(CancelId, DialogText(L"IDS_CANCEL", L"Cancel"));
  SetDefaultItem(CancelId);
  // The columns are added in the order in which ShowRows fills each record, so the two must be
  // changed together.
  for (const auto& [key, english, width] :
       {std::tuple{L"IDS_FILE_NAME", L"File name", 90}, std::tuple{L"IDS_PAGE_RANGE", L"Page range", 30},
        std::tuple{L"IDS_SIZE", L"Size", 20}}) {
    Platform::Ui::ReportColumn column;
    column.caption = DialogText(key, english);
    column.width = width;
    list_->AddColumn(column);
  }
  list_->SetAutoSize(true);
  list_->SetEditingAllowed(true);
  // Only a finished edit of the page range reaches the rows; text typed into another column
  // changes nothing in them.
  list_->onEditEnd = [this](int row, int column, const std::wstring& text, bool cancelled) {
    if (column == RangeColumn && !cancelled) CommitRange(row, text);
  };
  // This rectangle gives left, top, right and bottom, unlike the template entries, and is mapped
  // from dialog units to the window's own.
  EmbedWindow(ListId, *list_, MapDialogRect({30, 86, 345, 230}));
  UpdateDialogFont();
  // The controller reports changes only, so the first state of the buttons has to be fetched here.
  UpdateControls();
}

void CombineFilesDialog::ShowRows() {
  std::vector<std::vector<Platform::Ui::ReportItem>> records;
  for (const CombineRow& row : controller_->List().Rows()) {
    // A document row takes its path from the document itself, because DocumentRow leaves row.path
    // unset.
    const std::wstring path = Platform::FromPath(row.HasDocument() ? row.document->GetFilePath() : row.path);
    records.push_back(
        {Controls::ReportControl::TextItem(row.name, 0, path),
         Controls::ReportControl::TextItem(row.HasDocument() ? row.range : DialogText(L"IDS_ALL_PAGES", L"All pages")),
         Controls::ReportControl::TextItem(Common::FileSize(row.size).ToString())});
  }
  list_->SetRecords(records);
}

// Applies the controller's decisions to the window; which control is enabled in which state is
// settled in GetControls, not here.
void CombineFilesDialog::UpdateControls() {
  const CombineFilesController::Controls c = controller_->GetControls();
  EnableItem(AddFilesId, c.addFiles);
  EnableItem(AddFolderId, c.addFolder);
  EnableItem(AddOpenedFilesId, c.addOpenedFiles);
  EnableItem(MoveUpId, c.moveUp);
  EnableItem(MoveDownId, c.moveDown);
  EnableItem(RemoveId, c.remove);
  EnableItem(RemoveAllId, c.removeAll);
  EnableItem(AttachmentsId, c.attachments);
  EnableItem(CombineId, c.combine);
  EnableItem(StopId, c.stop);
  list_->SetEnabled(c.list);
  ShowItem(ProgressId, c.progressShown);
  const auto state = controller_->GetState();
  if (state == CombineFilesController::State::Loading) {
    SetItemText(ProgressId, DialogText(L"IDS_COMBINE_FILES_DIALOG_LOADING_FILES", L"Loading Files..."));
  } else if (state == CombineFilesController::State::Combining) {
    SetItemText(ProgressId, DialogText(L"IDS_COMBINE_FILES_DIALOG_COMBINING", L"Combining..."));
  } else {
    // Reached when idle or ended. Setting the bar back to 0 keeps the next run from starting at
    // the position where the last one stopped.
    SetItemText(ProgressId, L"");
    SetItemPosition(ProgressId, 0);
  }
}

void CombineFilesDialog::CommitRange(int row, const std::wstring& text) {
  if (!controller_->List().CommitRange(row, text))
    ShowMessage(L"IDS_INVALID_PAGE_RANGE", L"Invalid page range", ::Message::Icon::Error);
  // Needed after a refusal too: the list may still show the typed text while the row has gone back
  // to its first range, such as 1-12 for a document of 12 pages.
  ShowRows();
}

void CombineFilesDialog::AddPaths(const std::vector<fs::path>& paths) {
  // Chosen files of other types are left out without a message, and when none remains AddFiles
  // does nothing.
  controller_->AddFiles(CombineFileList::SupportedFiles(paths, OfficeProbe::System()));
}

void CombineFilesDialog::ShowMessage(const std::wstring& key, const wchar_t* english, unsigned icon) {
  ::Message::Show(Common::kProductNameW, DialogText(key, english), ::Message::Id::Ok, icon, this);
}

void CombineFilesDialog::OnAddFiles() {
  Platform::Ui::FileDialogRequest request;
  request.multiple = true;
  const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request, this);
  if (result.accepted) AddPaths(result.paths);
}

void CombineFilesDialog::OnAddFolder() {
  Platform::Ui::FileDialogRequest request;
  request.pickFolder = true;
  const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request, this);
  if (!result.accepted || result.paths.empty()) return;
  // The walk runs here on the GUI thread, before any worker starts. It returns supported files
  // only, so they go to the controller without the filter in AddPaths.
  const std::vector<fs::path> paths = CombineFileList::CollectFolderFiles(result.paths.front(), OfficeProbe::System());
  // AddFiles would ignore an empty list silently, so the user is told here.
  if (paths.empty()) {
    ShowMessage(L"IDS_FOLDER_EMPTY", L"The folder does not contain supported files", ::Message::Icon::Information);
    return;
  }
  controller_->AddFiles(paths);
}

// Cases that return at once leave the redraw to the controller's changed port. Those that break
// have changed the row list directly, which notifies nobody, and share the redraw at the end.
bool CombineFilesDialog::OnCommand(int id) {
  CombineFileList& rows = controller_->List();
  switch (id) {
    case AddFilesId: OnAddFiles(); return true;
    case AddFolderId: OnAddFolder(); return true;
    case AddOpenedFilesId: controller_->AddOpenedFiles(); return true;
    case MoveUpId: rows.MoveUp(list_->SelectedRows()); break;
    case MoveDownId: rows.MoveDown(list_->SelectedRows()); break;
    case RemoveId: rows.Remove(list_->SelectedRows()); break;
    case RemoveAllId: rows.RemoveAll(); break;
    case CombineId: controller_->Combine(IsChecked(AttachmentsId)); return true;
    case StopId: controller_->Stop(); return true;
    // The result can be ignored: whether idle or busy, the dialog is ended through the end port,
    // at once or when the worker is done.
    case CancelId: controller_->Cancel(); return true;
    // OK and Cancel of the keys do not end the dialog.
    case Platform::Ui::DialogResult::Ok:
    case Platform::Ui::DialogResult::Cancel: return true;
    default: return SkinDialog::OnCommand(id);
  }
  ShowRows();
  UpdateControls();
  return true;
}

// Closing the window works like the Cancel button, so during a load or a combine the window stays
// until the worker has stopped.
void CombineFilesDialog::OnClose() { controller_->Cancel(); }

}  // namespace Converter::Combine
