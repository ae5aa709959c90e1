#include "main/dialogs/signatures/new_digital_id_dialog.h"

#include <utility>

#include "common/installer/office_file_filter.h"
#include "common/product_name.h"
#include "core/forms/signatures/signature_certificate_list.h"
#include "core/forms/signatures/signature_toolkit.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/ui/edit_filter.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace {

using Ids = NewDigitalIDDialog;

Platform::Ui::DialogTemplate DigitalIdTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 223;
  layout.height = 68;
  layout.controls = {
      {Ids::kPathLabel, ControlKind::Static, L"File Path:", 7, 10, 38, 8},
      {Ids::kPath, ControlKind::Edit, L"", 47, 8, 110, 12},
      {Ids::kBrowse, ControlKind::PushButton, L"Browse...", 166, 8, 50, 12},
      {Ids::kPasswordLabel, ControlKind::Static, L"Password:", 7, 30, 38, 8},
      {Ids::kPassword, ControlKind::PasswordEdit, L"", 47, 28, 110, 12},
      {Ids::kOk, ControlKind::DefaultPushButton, L"OK", 108, 49, 50, 14},
      {Ids::kCancel, ControlKind::PushButton, L"Cancel", 166, 49, 50, 14},
  };
  return layout;
}

std::wstring DigitalIdFilter() {
  return DialogText(L"IDS_SIGNDLG_STR_DIGITAL_ID_FILES", L"Digital ID Files (*.p12,*.pfx)|*.pfx;*.p12||");
}

}  // namespace

NewDigitalIDDialog::NewDigitalIDDialog(Core::SignatureCertificateList& identities, ChooseFile chooseFile,
                                       Platform::Ui::Window* parent)
    : SkinDialog(DigitalIdTemplate(), parent), identities_(identities), chooseFile_(std::move(chooseFile)) {}

std::optional<std::filesystem::path> NewDigitalIDDialog::ChooseDigitalIdFile() {
  Platform::Ui::FileDialogRequest request;
  request.filters = Common::OfficeFileFilter::SplitFilter(DigitalIdFilter());
  const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request);
  if (!result.accepted || result.paths.empty()) return std::nullopt;
  return result.paths.front();
}

void NewDigitalIDDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(DialogText(L"IDS_NEW_DIGITAL_ID", L"New Digital ID"));
  SetItemText(kPathLabel, DialogText(L"IDS_NEWDIGID_STR_FILE_PATH", L"File Path:"));
  SetItemText(kBrowse, DialogText(L"IDS_NEWDIGID_STR_BROWSE", L"Browse..."));
  SetItemText(kPasswordLabel, DialogText(L"IDS_NEWDIGID_STR_PASSWORD", L"Password:"));
  SetItemText(kOk, DialogText(L"IDS_OK", L"OK"));
  SetItemText(kCancel, DialogText(L"IDS_NEWDIGID_STR_CANCEL", L"Cancel"));
  // The path is shown, never typed.
  SetItemFilter(kPath, {[](char32_t, const Platform::Ui::EditState&) { return false; }, {}});
  SetDefaultItem(kOk);
  UpdateDialogFont();
}

bool NewDigitalIDDialog::OnCommand(int id) {
  switch (id) {
    case kBrowse:
      if (chooseFile_)
        if (const std::optional<std::filesystem::path> chosen = chooseFile_())
          SetItemText(kPath, Platform::FromPath(*chosen));
      return true;
    case kOk:
      if (Import()) EndDialog(Platform::Ui::DialogResult::Ok);
      return true;
    case kCancel: EndDialog(Platform::Ui::DialogResult::Cancel); return true;
    default: return SkinDialog::OnCommand(id);
  }
}

bool NewDigitalIDDialog::Import() {
  const std::wstring path = ItemText(kPath);
  if (path.empty()) {
    Message::Show(Common::kProductNameW, DialogText(L"IDS_SIGNDLG_STR_CHOOSE_FILE_PATH", L"Choose file path, please"),
                  Message::Id::Ok, Message::Icon::None, this);
    return false;
  }
  const auto identity = Core::SignatureToolkit::Instance().ImportPkcs12(Platform::ToPath(path), ItemText(kPassword));
  if (!identity) {
    Message::Show(Common::kProductNameW,
                  DialogText(L"IDS_SIGNDLG_STR_ERROR_DIGITAL_ID", L"Error during digital ID creation"), Message::Id::Ok,
                  Message::Icon::None, this);
    return false;
  }
  index_ = identities_.Add(identity);
  return true;
}

}  // namespace Dialogs
