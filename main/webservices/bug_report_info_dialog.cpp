#include "main/webservices/bug_report_info_dialog.h"

#include <algorithm>

#include "common/product_name.h"
#include "main/controls/edits/report_control.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/wide_path.h"

namespace WebServices {

namespace {

using InfoIds = BugReportInfoDialog;
namespace Result = Platform::Ui::DialogResult;

Platform::Ui::DialogTemplate InfoTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 342;
  layout.height = 325;
  layout.controls = {
      {Result::Ok, ControlKind::DefaultPushButton, L"Yes", 100, 305, 60, 14},
      {Result::Cancel, ControlKind::PushButton, L"No", 180, 305, 60, 14},
      {InfoIds::kHeader, ControlKind::Static, L"", 7, 7, 328, 10},
      {InfoIds::kFooter, ControlKind::Static, L"", 7, 285, 328, 10},
  };
  return layout;
}

std::wstring YesNo(bool value) {
  return value ? Dialogs::DialogText(L"IDS_YES", L"Yes") : Dialogs::DialogText(L"IDS_NO", L"No");
}

}  // namespace

BugReportInfoDialog::BugReportInfoDialog(std::shared_ptr<ErrorReport::Info> info, Platform::Ui::Window* parent)
    : SkinDialog(InfoTemplate(), parent), info_(std::move(info)), list_(std::make_unique<Controls::ReportControl>()) {}

BugReportInfoDialog::~BugReportInfoDialog() {
  if (initialized_) RemoveItem(kList);
}

void BugReportInfoDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(Common::kProductNameW);
  SetItemText(kHeader, Dialogs::DialogText(L"IDS_BUG_INFO_HEADER", L"Report will include following information:"));
  SetItemText(kFooter, Dialogs::DialogText(L"IDS_BUG_INFO_FOOTER", L"Do you want to send this information?"));
  SetItemText(Result::Ok, Dialogs::DialogText(L"IDS_YES", L"Yes"));
  SetItemText(Result::Cancel, Dialogs::DialogText(L"IDS_CANCEL", L"Cancel"));

  for (const int width : {100, 200}) {
    Platform::Ui::ReportColumn column;
    column.width = width;
    column.sortable = false;
    list_->AddColumn(column);
  }
  list_->SetAutoSize(true);
  list_->SetEditingAllowed(false);
  EmbedWindow(kList, *list_, MapDialogRect({7, 20, 335, 280}));
  initialized_ = true;

  const ErrorReport::Info& info = *info_;
  AddRow(Dialogs::DialogText(L"IDS_BUG_INFO_EMAIL", L"Email:"), info.title);
  AddRow(Dialogs::DialogText(L"IDS_BUG_INFO_DESCRIPTION", L"Description"), info.description);
  AddRow(Dialogs::DialogText(L"IDS_BUG_INFO_OS_VERSION", L"Operating system version"), info.windowsVersion);
  AddRow(Dialogs::DialogText(L"IDS_BUG_INFO_OFFICE_VERSION", L"Office version"), info.officeVersion);
  AddRow(Dialogs::DialogText(L"IDS_BUG_INFO_IE_VERSION", L"Internet Explorer version"), info.ieVersion);
  AddRow(Dialogs::DialogText(L"IDS_BUG_INFO_FIREFOX_VERSION", L"Firefox version"), info.firefoxVersion);
  AddRow(Dialogs::DialogText(L"IDS_BUG_INFO_DEFAULT_BROWSER", L"Default browser"), info.defaultBrowser);
  AddRow(Dialogs::DialogText(L"IDS_BUG_INFO_CPU_STRING", L"CPU"), info.processor);
  AddRow(Dialogs::DialogText(L"IDS_BUG_INFO_ENGINE_STARTED", L"Servitor started"), YesNo(info.servitorRunning));
  AddRow(Dialogs::DialogText(L"IDS_BUG_INFO_RAM_STRING", L"RAM"), std::to_wstring(info.memoryMiB));
  AddRow(Dialogs::DialogText(L"IDS_BUG_INFO_PROGRAM_PATH", L"Installation path"), info.installPath);
  AddRow(Dialogs::DialogText(L"IDS_BUG_INFO_DISK_SPACE", L"Available space on disk"),
         std::to_wstring(info.freeSpaceGiB));
  AddRow(Dialogs::DialogText(L"IDS_BUG_INFO_SCREENSHOT", L"Automatic screenshot"), YesNo(info.attachScreenshot));
  if (!info.attachments.empty()) {
    std::wstring names;
    for (const std::wstring& path : info.attachments)
      names += Platform::FromPath(Platform::ToPath(path).filename()) + L";";
    AddRow(L"Attached Docs", names);
  }
  UpdateDialogFont();
  SetResizable();
  SetMinimumClientSize(kMinWidth, kMinHeight);
  const Math::RECT client = ClientRect();
  SetClientSize(std::max<int>(client.right, kMinWidth), std::max<int>(client.bottom, kMinHeight));
  OnSize(ClientRect().right, ClientRect().bottom);
}

void BugReportInfoDialog::OnSize(int cx, int cy) {
  if (!initialized_) return;
  MoveItem(kHeader, {10, 10, cx - 10, 25});
  MoveItem(kList, {10, 35, cx - 10, cy - 65});
  MoveItem(kFooter, {10, cy - 55, cx - 10, cy - 40});
  const Math::RECT button = ItemRect(Result::Ok);
  const int w = button.right - button.left;
  const int h = button.bottom - button.top;
  MoveItem(Result::Ok, {cx / 2 - w - 10, cy - 30, cx / 2 - 10, cy - 30 + h});
  MoveItem(Result::Cancel, {cx / 2 + 10, cy - 30, cx / 2 + 10 + w, cy - 30 + h});
}

void BugReportInfoDialog::AddRow(const std::wstring& key, const std::wstring& value) {
  std::wstring shown = value;
  std::erase_if(shown, [](wchar_t c) { return c == L'\r' || c == L'\t'; });
  list_->AddRow({Controls::ReportControl::TextItem(key), Controls::ReportControl::TextItem(shown)});
}

}  // namespace WebServices

namespace ErrorReport {

bool ConfirmWithUser(const std::shared_ptr<Info>& info, Platform::Ui::Window* owner) {
  WebServices::BugReportInfoDialog dialog(info, owner);
  return dialog.DoModal() == Platform::Ui::DialogResult::Ok;
}

}  // namespace ErrorReport
