/*
 * Lays out the batch window, fills it once, then handles most commands as a round trip: Read
 * copies the controls into the controller, one controller method acts, and Show repaints the
 * window from the controller's fields. A selection change in the list also reaches the controller
 * at once, through a callback. The window owns the list control but only refers to the controller,
 * which must outlive it.
 */
#include "main/dialogs/convert/batch_dialog_view.h"

#include "main/controls/edits/report_control.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

using V = BatchDialogView;

// Positions are dialog units, given as left, top, width and height. The file list is not among the
// controls: the button row ends at 52 + 15 = 67 and the output group starts at 172, and
// OnInitDialog embeds the list in the gap between them.
Platform::Ui::DialogTemplate BatchTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 300;
  layout.height = 262;
  layout.controls = {
      {V::FirstLabelId, ControlKind::Static, L"", 7, 7, 286, 9},
      {V::AddFilesId, ControlKind::PushButton, L"Add Files...", 7, 19, 80, 15},
      {V::AddFolderId, ControlKind::PushButton, L"Add Folder...", 92, 19, 80, 15},
      {V::SecondLabelId, ControlKind::Static, L"", 7, 40, 286, 9},
      {V::MoveUpId, ControlKind::PushButton, L"\u25B2", 7, 52, 20, 15},
      {V::MoveDownId, ControlKind::PushButton, L"\u25BC", 30, 52, 20, 15},
      {V::RemoveSelectedId, ControlKind::PushButton, L"\u2715", 53, 52, 20, 15},
      {V::RemoveAllId, ControlKind::PushButton, L"\u2715\u2715", 76, 52, 24, 15},
      {V::OutputGroupId, ControlKind::GroupBox, L"Output Settings", 7, 172, 286, 64},
      {V::SaveToLabelId, ControlKind::Static, L"Save PDF to:", 13, 186, 60, 9},
      {V::SaveToId, ControlKind::DropDownList, L"", 75, 184, 140, 60},
      {V::BrowseId, ControlKind::PushButton, L"Browse", 222, 183, 64, 15},
      {V::FolderId, ControlKind::Edit, L"", 13, 203, 273, 13},
      {V::OpenAfterId, ControlKind::CheckBox, L"Open PDF files after creation", 13, 221, 200, 10},
      {V::StartId, ControlKind::DefaultPushButton, L"Start", 176, 242, 56, 15},
      {V::CancelId, ControlKind::PushButton, L"Cancel", 237, 242, 56, 15},
  };
  return layout;
}

}  // namespace

BatchDialogView::BatchDialogView(BatchDialog& controller, Platform::Ui::Window* parent)
    : SkinDialog(BatchTemplate(), parent),
      controller_(controller),
      list_(std::make_unique<Controls::ReportControl>()) {}

// Defined here because the header only forward-declares ReportControl, and destroying the
// unique_ptr needs the complete type.
BatchDialogView::~BatchDialogView() = default;

void BatchDialogView::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(DialogText(L"IDD_BATCH_DLG", L"Batch Convert to PDF"));
  SetItemText(FirstLabelId, DialogText(L"ID_BATCHDLG_STR_CHOOSE_FILES", L"Choose files you want to batch convert:"));
  SetItemText(SecondLabelId, DialogText(L"ID_BATCHDLG_STR_ARRANGE_THE_FILES",
                                        L"Arrange the files in the order you want them to convert:"));
  SetItemText(AddFilesId, DialogText(L"ID_CONVERTDLG_ADD_FILES", L"Add Files..."));
  SetItemText(AddFolderId, DialogText(L"ID_CONVERTDLG_ADD_FOLDERS", L"Add Folder..."));
  SetItemText(OutputGroupId, DialogText(L"ID_OUTPUT_SETTINGS", L"Output Settings"));
  SetItemText(SaveToLabelId, DialogText(L"ID_BATCHDLG_STR_SAVE_PDF_TO", L"Save PDF to:"));
  // The order must follow BatchDialog::SaveTo, since the item index is used as the enum value in
  // both directions: index 1, "Specific folder", is SpecificFolder.
  SetItemStrings(SaveToId, {DialogText(L"ID_BATCHDLG_STR_ASK_WHEN_CREATING", L"Ask when creating PDFs"),
                            DialogText(L"ID_BATCHDLG_STR_SPESIAL_FOLDER", L"Specific folder"),
                            DialogText(L"ID_STR_SAME_FOLDER", L"Same folder as original")});
  SetItemText(OpenAfterId, DialogText(L"ID_BATCHDLG_CHB_OPEN_PDF_FILES", L"Open PDF files after creation"));
  SetItemText(BrowseId, DialogText(L"IDS_BROWSE", L"Browse"));
  SetItemText(StartId, DialogText(L"ID_BATCHDLG_BTN_START", L"Start"));
  SetItemText(CancelId, DialogText(L"IDS_CANCEL", L"Cancel"));

  const auto column = [](int width, bool visible) {
    Platform::Ui::ReportColumn made;
    made.width = width;
    made.visible = visible;
    return made;
  };
  list_->AddColumn(column(90, true));
  // The hidden column keeps index 1 for the page text, so the three cells that Show adds per row
  // line up and the size stays in column 2. It gets no caption.
  list_->AddColumn(column(40, false));
  list_->AddColumn(column(40, true));
  list_->SetColumnCaption(0, DialogText(L"IDS_FILE_NAME", L"File name"));
  list_->SetColumnCaption(2, DialogText(L"IDS_SIZE", L"Size"));
  list_->SetAutoSize(true);
  list_->onSelectionChanged = [this] { controller_.Select(list_->SelectedRows()); };
  // Unlike the template entries, this rectangle gives right and bottom edges: 293 is 7 + 286, the
  // right edge of the labels and the output group.
  EmbedWindow(ListId, *list_, MapDialogRect({7, 70, 293, 166}));
  // Show merely copies the enabled flags, which start out false in the controller, so they have to
  // be brought up to date before the first painting.
  controller_.UpdateControls();
  Show();
  UpdateDialogFont();
}

// Must run before a controller method acts, so that the method sees the current selection and
// options. OnSaveToChanged is called only for a real change: with saveTo 2, a selected index of 1
// is passed on, while 2 again, or a negative index for no selection, is not. The folder text is
// not read here; it goes only from the controller to the window.
void BatchDialogView::Read() {
  controller_.openAfterChecked = IsChecked(OpenAfterId);
  if (const int choice = SelectedItem(SaveToId); choice >= 0 && choice != controller_.saveTo)
    controller_.OnSaveToChanged(choice);
  controller_.Select(list_->SelectedRows());
}

void BatchDialogView::Show() {
  list_->RemoveAllRows();
  for (const ConvertDialog::Row& row : controller_.Rows()) {
    list_->AddRow({Controls::ReportControl::TextItem(row.name), Controls::ReportControl::TextItem(row.pages),
                   Controls::ReportControl::TextItem(row.size)});
  }
  // The selection is restored after the rows are rebuilt, because it refers to row positions and
  // those rows were just removed. Rows are added in the controller's order, so the positions agree
  // on both sides.
  list_->SelectRows(controller_.Selection());
  SelectItem(SaveToId, controller_.saveTo);
  EnableItem(FolderId, controller_.folderEnabled);
  SetItemText(FolderId, controller_.folderText);
  EnableItem(BrowseId, controller_.browseEnabled);
  EnableItem(StartId, controller_.startEnabled);
  EnableItem(MoveUpId, controller_.moveEnabled);
  EnableItem(MoveDownId, controller_.moveEnabled);
  EnableItem(RemoveSelectedId, controller_.removeEnabled);
  EnableItem(RemoveAllId, controller_.removeEnabled);
  SetChecked(OpenAfterId, controller_.openAfterChecked);
}

// Cases that break out of the switch share the one Show at the end, so a new command needs no
// repainting of its own. Start and Cancel return before it, and ids unknown here go to the base
// class.
bool BatchDialogView::OnCommand(int id) {
  Read();
  switch (id) {
    case AddFilesId: controller_.AddFiles(); break;
    case AddFolderId: controller_.ChooseFolder(); break;
    case MoveUpId: controller_.MoveUp(); break;
    case MoveDownId: controller_.MoveDown(); break;
    case RemoveSelectedId: controller_.RemoveSelected(); break;
    case RemoveAllId: controller_.RemoveAll(); break;
    case SaveToId:
    case OpenAfterId: break;  // read above
    case BrowseId: controller_.BrowseFolder(); break;
    case StartId:
      // When Start returns false the dialog stays open, and the command still counts as handled.
      if (controller_.Start()) EndDialog(Platform::Ui::DialogResult::Ok);
      return true;
    case CancelId:
    case Platform::Ui::DialogResult::Cancel: EndDialog(Platform::Ui::DialogResult::Cancel); return true;
    default: return SkinDialog::OnCommand(id);
  }
  Show();
  return true;
}

}  // namespace Dialogs
