/*
 * Collects the form's values as FDF data, asks for a target and saves, asking again as long as the
 * save fails and the user agrees. The data is built once, before the first dialog, so a retry
 * writes the same values to another place. `ProposedName` shapes what the dialog suggests and
 * `TargetOf` what it returns, so the path written has the .fdf extension.
 */
#include "main/commands/forms/form_export_action.h"

#include <algorithm>
#include <cwctype>
#include <functional>
#include <memory>

#include "common/product_name.h"
#include "core/forms/exchange/fdf_document.h"
#include "core/forms/exchange/form_messages.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/view_document_files_port.h"
#include "main/command/view_document_port.h"
#include "main/command/view_tools_port.h"
#include "main/commands/table/active_document.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "platform/error_code.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Commands {

namespace {

constexpr std::wstring_view kPdfExtension = L".pdf";
constexpr std::wstring_view kFdfExtension = L".fdf";

std::wstring Caption() { return Common::kProductNameW; }

// A required field without a value stops the export; the user is told which.
class RequiredFieldMessages : public Core::IFormMessages {
 public:
  void ShowRequiredFieldEmpty(const std::wstring& fullName) override {
    // The text comes from the tables or the fallback; its first "%1%", three characters long,
    // gives way to the field's full name. A text without the marker is shown as it is.
    std::wstring text =
        FormExportAction::Text("IDS_YOU_MUST_FILL_IN_THE_FIELD", L"You must fill in the field \"%1%\".");
    if (const auto at = text.find(L"%1%"); at != std::wstring::npos) text.replace(at, 3, fullName);
    Message::Show(FormExportAction::Text("IDS_EXPORT_FROM", L"Export Form Data"), text, Message::Id::Ok,
                  Message::Icon::Error, Dialogs::SkinDialog::MainWindow());
  }
};

// No value means the user cancelled or the dialog gave no usable path; callers treat both as
// giving up.
std::optional<std::filesystem::path> AskTarget(const Platform::Ui::FileDialogRequest& request) {
  const Platform::Ui::FileDialogResult result =
      Platform::Ui::Modal::FileDialog(request, Dialogs::SkinDialog::MainWindow());
  if (!result.accepted || result.paths.empty() || result.paths.front().empty()) return std::nullopt;
  return result.paths.front();
}

}  // namespace

// "Report.pdf" gives "Report.fdf", but "Report.PDF" gives "Report.PDF.fdf" because the comparison
// is case-sensitive. An empty name gives just ".fdf".
std::wstring FormExportAction::ProposedName(const std::wstring& documentName) {
  std::wstring name = documentName;
  if (name.ends_with(kPdfExtension)) name.resize(name.size() - kPdfExtension.size());
  return name + std::wstring(kFdfExtension);
}

// Only a lowered copy of the extension is compared, so "data.FDF" is returned untouched. Another
// extension is kept and added to: "data.txt" becomes "data.txt.fdf".
std::filesystem::path FormExportAction::TargetOf(const std::filesystem::path& chosen) {
  std::wstring extension = Platform::FromPath(chosen.extension());
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  if (extension == kFdfExtension) return chosen;
  return Platform::ToPath(Platform::FromPath(chosen) + std::wstring(kFdfExtension));
}

// Walks the whole field tree, since a password field may sit below a parent at any depth. Null
// entries are skipped, and each match is recorded by full name with a null first member.
std::vector<Core::FieldReference> FormExportAction::PasswordFields(const Core::AcroForm& form) {
  std::vector<Core::FieldReference> passwords;
  const std::function<void(const std::shared_ptr<Core::FormField>&)> visit =
      [&](const std::shared_ptr<Core::FormField>& field) {
        if (!field) return;
        // Both tests are needed: the flag counts only on a text field.
        if (field->GetKind() == Core::FormField::kText && (field->GetFlags() & Core::FormField::kPassword) != 0)
          passwords.push_back({nullptr, field->GetFullName(), true});
        for (const auto& kid : field->GetKids()) visit(kid);
      };
  for (const auto& field : form.GetFields()) visit(field);
  return passwords;
}

void FormExportAction::Execute(const Command::ActionParams& params) {
  Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
  Command::ViewDocumentPort* view = Command::GetActiveView<Command::ViewDocumentPort>();
  if (!tools || !view || !LoadedActiveDocument()) return;
  // A value being typed is committed first.
  tools->EndFieldEditing();
  const Core::AcroForm* form = LoadedForm(*view);
  if (!form) return;
  RequiredFieldMessages messages;
  const std::unique_ptr<Core::FdfDocument> data = form->ExportFDF(PasswordFields(*form), false, messages);
  // No data, as when a required field is empty, ends the command before any file dialog opens.
  if (!data) return;

  Platform::Ui::FileDialogRequest request;
  request.save = true;
  request.title = Text("ID_EXPORT_FORM_DATA_AS", L"Export Form Data As");
  request.filters = {{L"FDF Files (*.fdf)", L"*.fdf"}};
  const auto* pages = Command::GetActiveView<Command::ViewDocumentFilesPort>();
  const std::filesystem::path path = pages ? pages->GetDocumentPath() : std::filesystem::path();
  // An unsaved document has no path, so its title is proposed and no folder is set. Otherwise the
  // dialog starts in the document's own folder.
  if (path.empty()) {
    request.fileName = ProposedName(pages ? pages->GetDocumentTitle() : std::wstring());
  } else {
    request.folder = path.parent_path();
    request.fileName = ProposedName(Platform::FromPath(path.filename()));
  }
  std::optional<std::filesystem::path> chosen = AskTarget(request);
  if (!chosen) {
    Refresh(params);
    return;
  }
  // Written beside the target and renamed into place, so a failed write leaves no part of a file.
  std::filesystem::path target = TargetOf(*chosen);
  // Each round either saves, leaves by the user's choice or continues with a newly chosen target.
  while (data->Save(target) != Platform::Error::Success) {
    std::error_code error;
    // The overload with an error code does not throw; a failed check reads as "does not exist" and
    // picks the folder message.
    const bool exists = std::filesystem::exists(target, error);
    const std::wstring text =
        exists ? Text("IDS_DEST_FILE_LOCKED", L"Destination file is locked. Do you want to specify another file name?")
               : Text("IDS_DEST_FOLDER_LOCKED",
                      L"Destination folder is locked. Do you want to specify another folder name?");
    Message::Buttons buttons;
    Message::MakeButtons(Message::MakeButtons(buttons, Message::Id::Yes), Message::Id::No);
    // Only Yes goes on; any other result of the message ends the export.
    if (Message::ShowButtons(Caption(), text, buttons, Message::Icon::Warning, Dialogs::SkinDialog::MainWindow()) !=
        Message::Id::Yes)
      return;
    // The next dialog opens at the target that failed, with its final name including any appended
    // ".fdf".
    request.folder = target.parent_path();
    request.fileName = Platform::FromPath(target.filename());
    chosen = AskTarget(request);
    if (!chosen) return;
    target = TargetOf(*chosen);
  }
  Refresh(params);
}

// Needs only a loaded form with fields; unlike import and reset, it asks for no permission.
void FormExportAction::Update(const Command::ActionParams&) {
  Command::ViewDocumentPort* view = ActiveViewOrDisable<Command::ViewDocumentPort>();
  if (!view) return;
  SetEnabled(HasFields(*view));
}

}  // namespace Commands
