/*
 * Shows the crash notice, collects the user's description and documents, and sends them with the
 * dump. The SkinDialog base runs the window, while ErrorReportingBase holds the shared report, the
 * documents page and the sending loop. The controls do not write to the report by themselves:
 * ReadControls copies them, so it must run before the report is used. The send button leads
 * through confirmation and the sending loop to the closing of the dialog.
 */
#include "main/webservices/crash_report_dialog.h"

#include <fstream>
#include <iterator>
#include <string>

#include "main/dialogs/skin/dialog_text.h"
#include "main/webservices/bug_report_info_dialog.h"

namespace WebServices {

namespace {

using Crash = CrashReportDialog;
namespace Result = Platform::Ui::DialogResult;

// The labels are empty here because OnInitDialog fills them with looked-up texts. The documents
// page has no entry either: PlaceDocumentsPage embeds it at run time, and ShowDocumentsPage moves
// the two buttons down to make room for it.
Platform::Ui::DialogTemplate CrashTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.title = L"Critical Error";
  layout.width = 272;
  layout.height = 238;
  layout.controls = {
      {Crash::kHeader, ControlKind::Static, L"", 12, 7, 246, 18},
      {Crash::kText, ControlKind::Static, L"", 19, 36, 239, 22},
      {Crash::kReportHeader, ControlKind::Static, L"", 19, 54, 239, 15},
      {Crash::kReportText, ControlKind::Static, L"", 19, 74, 239, 28},
      {Crash::kDescriptionLabel, ControlKind::Static, L"", 19, 101, 239, 18},
      {Crash::kDescription, ControlKind::ScriptEdit, L"", 19, 121, 239, 73},
      {Crash::kAttachDocuments, ControlKind::CheckBox, L"", 19, 199, 239, 10},
      {Result::Ok, ControlKind::DefaultPushButton, L"", 94, 217, 100, 14},
      {Result::Cancel, ControlKind::PushButton, L"", 198, 217, 60, 14},
  };
  return layout;
}

}  // namespace

// The order of the bases matters: the window part is built before `this` is handed on as the
// owner, and it is destroyed after ErrorReportingBase, whose destructor still removes the page
// from it.
CrashReportDialog::CrashReportDialog(std::filesystem::path dump, Platform::Ui::Window* owner,
                                     Common::WebServiceSettings service)
    : SkinDialog(CrashTemplate(), owner),
      ErrorReportingBase(ErrorReport::CreateInfo(), this, std::move(service)),
      dump_(std::move(dump)) {}

CrashReportDialog::~CrashReportDialog() = default;

void CrashReportDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(Dialogs::DialogText(L"IDD_CRASH_REPORT_DIALOG", L"Critical Error"));
  SetItemText(kHeader, Dialogs::DialogText(L"IDS_CRASH_HEADER",
                                           L"Program has encountered a problem and needs to close. We "
                                           L"are sorry for the inconvenience."));
  SetItemText(kText, Dialogs::DialogText(L"IDS_CRASH_TEXT",
                                         L"If you were in the middle of something, the information you "
                                         L"were working on might be lost."));
  SetItemText(kReportHeader, Dialogs::DialogText(L"IDS_CRASH_REPORT_HEADER", L"Please tell us about this problem."));
  SetItemText(kReportText, Dialogs::DialogText(L"IDS_CRASH_REPORT_TEXT",
                                               L"We have created an error report that you can send to help us. We "
                                               L"will treat this report as confidential and anonymous."));
  SetItemText(Result::Ok, Dialogs::DialogText(L"IDS_CRASH_OK", L"Send Error Report"));
  SetItemText(Result::Cancel, Dialogs::DialogText(L"IDS_CRASH_CANCEL", L"Don't Send"));
  SetItemText(
      kDescriptionLabel,
      Dialogs::DialogText(L"IDS_CRASH_DESC", L"Please describe what happened to make the report more helpful:"));
  SetItemText(kAttachDocuments, Dialogs::DialogText(L"IDC_BUG_ATTACH_DOCS", L"Attach problematic documents"));

  // The page takes the checkbox's place and width as its guide, so the checkbox must exist by now.
  // It stays hidden until OnAttachDocuments shows it.
  PlaceDocumentsPage(*this, kAttachDocuments, true);
  UpdateDialogFont();
}

// The send button is not passed to the base, so the dialog stays open until OnSend ends it. Other
// commands, Cancel among them, take the base's way.
bool CrashReportDialog::OnCommand(int id) {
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

void CrashReportDialog::ReadControls() {
  Report()->description = ItemText(kDescription);
  Report()->attachDocuments = IsChecked(kAttachDocuments);
}

void CrashReportDialog::OnAttachDocuments() {
  ReadControls();
  ShowDocumentsPage(Report()->attachDocuments);
}

void CrashReportDialog::WriteDump() {
  // Both early returns come before SetData and the name, so the report keeps its bytes and name
  // together. An empty but readable file still counts as a dump: it gives zero bytes under the
  // dump's name.
  if (dump_.empty()) return;
  std::ifstream in(dump_, std::ios::binary);
  if (!in) return;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return;
  Report()->SetData(bytes.data(), bytes.size());
  Report()->attachName = kDumpName;
}

void CrashReportDialog::OnSend() {
  ReadControls();
  ErrorReport::Info& info = *Report();
  info.reporter = kCrashReport;
  info.title = kCrashReport;
  // The inline file is the dump: no screenshot goes with a crash report.
  info.attachScreenshot = false;
  // A refusal returns to the open dialog with the typed text intact, so the user can edit it and
  // send again.
  if (!ErrorReport::ConfirmWithUser(Report(), this)) return;
  // The dump is loaded inside the loop, so a retry reads the file again.
  SendWithRetry([this](ErrorReport::Info&) { WriteDump(); });
  // Reached also when the user gave up after a failed try, so Ok does not prove that the report
  // was accepted.
  EndDialog(Result::Ok);
}

}  // namespace WebServices
