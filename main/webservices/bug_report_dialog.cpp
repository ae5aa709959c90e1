#include "main/webservices/bug_report_dialog.h"

#include "main/dialogs/skin/dialog_text.h"
#include "main/webservices/bug_report_info_dialog.h"

namespace WebServices {

namespace {

using Bug = BugReportDialog;
namespace Result = Platform::Ui::DialogResult;

Platform::Ui::DialogTemplate ReportTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.title = L"Error Report";
  layout.width = 380;
  layout.height = 185;
  layout.controls = {
      {Bug::kNameLabel, ControlKind::Static, L"Name:", 7, 9, 83, 8},
      {Bug::kName, ControlKind::Edit, L"", 94, 7, 279, 14},
      {Bug::kEmailLabel, ControlKind::Static, L"Email:", 7, 29, 83, 8},
      {Bug::kEmail, ControlKind::Edit, L"", 94, 27, 279, 14},
      {Bug::kIntroduction, ControlKind::Static, L"", 7, 7, 366, 43},
      {Bug::kDescriptionLabel, ControlKind::Static, L"", 7, 50, 366, 22},
      {Bug::kDescription, ControlKind::ScriptEdit, L"", 7, 71, 366, 70},
      {Bug::kAttachScreenshot, ControlKind::CheckBox, L"", 7, 148, 193, 10},
      {Bug::kAttachDocuments, ControlKind::CheckBox, L"", 202, 148, 171, 10},
      {Result::Ok, ControlKind::DefaultPushButton, L"", 209, 164, 111, 14},
      {Result::Cancel, ControlKind::PushButton, L"", 327, 164, 46, 14},
  };
  return layout;
}

}  // namespace

BugReportDialog::BugReportDialog(Platform::Ui::Window* owner, Common::WebServiceSettings service)
    : SkinDialog(ReportTemplate(), owner), ErrorReportingBase(ErrorReport::CreateInfo(), this, std::move(service)) {}

BugReportDialog::~BugReportDialog() = default;

void BugReportDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(Dialogs::DialogText(L"IDD_BUG_REPORT_DIALOG", L"Error Report"));
  // The name and address are not asked for: a report carries neither.
  for (const int id : {kNameLabel, kName, kEmailLabel, kEmail}) ShowItem(id, false);
  SetItemText(
      kIntroduction,
      Dialogs::DialogText(L"IDS_BUG_TEXT_DESCRIPTION",
                          L"If you encounter an error or a bug with a file or the software, please send us an error "
                          L"report. This will help us improve our software and ensure the best user experience. Bugs "
                          L"and errors are fixed on a regular basis through the software updates."));
  // The introduction takes the box's three lines instead of running past the dialog's edge.
  SetItemWrapped(kIntroduction);
  SetItemText(kDescriptionLabel, Dialogs::DialogText(L"IDS_BUG_DESCRIPTION_FOR_READER",
                                                     L"Problem description (Please give as much detail as possible):"));
  SetItemText(kAttachScreenshot,
              Dialogs::DialogText(L"IDC_BUG_ATTACH_SCREENSHOT", L"Attach automatic screenshot to report"));
  SetItemText(kAttachDocuments, Dialogs::DialogText(L"IDC_BUG_ATTACH_DOCS", L"Attach problematic documents"));
  SetItemText(Result::Ok, Dialogs::DialogText(L"IDS_CRASH_OK", L"Send Error Report"));
  SetItemText(Result::Cancel, Dialogs::DialogText(L"IDS_CANCEL", L"Cancel"));

  PlaceDocumentsPage(*this, kAttachScreenshot, false);
  UpdateDialogFont();

  const ErrorReport::Info& info = *Report();
  SetItemText(kName, info.reporter);
  SetItemText(kEmail, info.title);
  SetItemText(kDescription, info.description);
  SetChecked(kAttachScreenshot, info.attachScreenshot);
  SetChecked(kAttachDocuments, info.attachDocuments);
  if (info.attachDocuments) OnAttachDocuments();
}

bool BugReportDialog::OnCommand(int id) {
  if (id == Result::Ok) {
    OnSend();
    return true;
  }
  if (id == kAttachDocuments) {
    OnAttachDocuments();
    return true;
  }
  return SkinDialog::OnCommand(id);
}

void BugReportDialog::ReadControls() {
  ErrorReport::Info& info = *Report();
  info.reporter = ItemText(kName);
  info.title = ItemText(kEmail);
  info.description = ItemText(kDescription);
  info.attachScreenshot = IsChecked(kAttachScreenshot);
  info.attachDocuments = IsChecked(kAttachDocuments);
}

void BugReportDialog::OnAttachDocuments() {
  ReadControls();
  ShowDocumentsPage(Report()->attachDocuments);
}

std::vector<unsigned char> BugReportDialog::CaptureMainWindow() {
  Platform::Ui::Window* main = MainWindow();
  // The window draws itself into the picture, so a dialog over it does not show.
  return main ? main->GrabImage("png") : std::vector<unsigned char>{};
}

void BugReportDialog::OnSend() {
  ReadControls();
  if (!ErrorReport::ConfirmWithUser(Report(), this)) return;
  SendWithRetry([](ErrorReport::Info& info) {
    if (!info.attachScreenshot) return;
    const std::vector<unsigned char> picture = CaptureMainWindow();
    if (picture.empty()) return;
    info.SetData(picture.data(), picture.size());
    info.attachName = kScreenshotName;
  });
  EndDialog(Result::Ok);
}

}  // namespace WebServices
