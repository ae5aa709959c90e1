/*
 * Lets the user pick one of the print server's queues and makes it the default printer. Run
 * fetches the queues, shows the dialog and passes the chosen name back to the server. The list box
 * is filled in the order of printers_, so a selected position is also the index into that vector;
 * ShowStatus and OnCommand both depend on this.
 */
#include "main/print/print_setup_dialog.h"

#include <utility>

#include "common/product_name.h"
#include "common/text_conversion.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Printing {

namespace {

// The texts here are placeholders: OnInitDialog replaces them with the translated ones.
Platform::Ui::DialogTemplate SetupTemplate() {
  using Platform::Ui::ControlKind;
  using D = PrintSetupDialog;
  Platform::Ui::DialogTemplate layout;
  layout.width = 230;
  layout.height = 76;
  layout.controls = {
      {D::GroupId, ControlKind::GroupBox, L"Printer", 7, 7, 216, 46},
      {D::NameLabelId, ControlKind::Static, L"Name:", 14, 21, 40, 10},
      {D::PrinterId, ControlKind::DropDownList, L"", 56, 19, 160, 100},
      {D::StatusLabelId, ControlKind::Static, L"Status", 14, 37, 40, 10},
      {D::StatusId, ControlKind::Static, L"", 56, 37, 160, 10},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 112, 57, 53, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 170, 57, 53, 14},
  };
  return layout;
}

}  // namespace

PrintSetupDialog::PrintSetupDialog(std::vector<Platform::PrintServer::Destination> printers,
                                   Platform::Ui::Window* parent)
    : SkinDialog(SetupTemplate(), parent), printers_(std::move(printers)) {}

void PrintSetupDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  using Dialogs::DialogText;
  SetCaption(DialogText(L"IDS_PRINT_SETUP", L"Print Setup"));
  SetItemText(GroupId, DialogText(L"IDS_PRINTER", L"Printer"));
  SetItemText(NameLabelId, DialogText(L"IDS_PRINTER_NAME", L"Name:"));
  SetItemText(StatusLabelId, DialogText(L"IDS_PRINTER_STATUS", L"Status"));
  SetItemText(Platform::Ui::DialogResult::Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  std::vector<std::wstring> names;
  // The first queue is preselected when none is marked as default; if several are, the last one
  // wins.
  int chosen = 0;
  for (std::size_t i = 0; i < printers_.size(); ++i) {
    names.push_back(Common::Utf8ToWide(printers_[i].name));
    if (printers_[i].isDefault) chosen = static_cast<int>(i);
  }
  SetItemStrings(PrinterId, names);
  if (!printers_.empty()) SelectItem(PrinterId, chosen);
  // With no queue there is nothing to choose, so just Cancel is left.
  EnableItem(Platform::Ui::DialogResult::Ok, !printers_.empty());
  ShowStatus();
  UpdateDialogFont();
}

// Shows the queue's info text from the list fetched before the dialog opened, so it does not
// follow later changes. Without a valid selection the field is cleared.
void PrintSetupDialog::ShowStatus() {
  const int index = SelectedItem(PrinterId);
  const bool known = index >= 0 && index < static_cast<int>(printers_.size());
  SetItemText(StatusId, known ? Common::Utf8ToWide(printers_[static_cast<std::size_t>(index)].info) : std::wstring());
}

bool PrintSetupDialog::OnCommand(int id) {
  if (id == PrinterId) {
    ShowStatus();
    return true;
  }
  if (id == Platform::Ui::DialogResult::Ok) {
    const int index = SelectedItem(PrinterId);
    // Returning true without calling the base class swallows the command, so the dialog stays open
    // until a queue is selected.
    if (index < 0 || index >= static_cast<int>(printers_.size())) return true;
    // Stored before the base class handles Ok, since Run reads it through Chosen once the dialog
    // has ended.
    chosen_ = printers_[static_cast<std::size_t>(index)].name;
  }
  return SkinDialog::OnCommand(id);
}

bool PrintSetupDialog::Run(Platform::Ui::Window* parent) {
  PrintSetupDialog dialog(
      Platform::PrintServer::Destinations().value_or(std::vector<Platform::PrintServer::Destination>{}), parent);
  // Cancelling returns false without a message; the error box below is for a default the server
  // did not accept.
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return false;
  if (Platform::PrintServer::SetDefaultPrinter(dialog.Chosen())) return true;
  Message::Show(Common::kProductNameW,
                Dialogs::DialogText(L"IDS_DEFAULT_PRINTER_NOT_SET", L"The default printer could not be changed."),
                Message::Id::Ok, Message::Icon::Error, parent);
  return false;
}

}  // namespace Printing
