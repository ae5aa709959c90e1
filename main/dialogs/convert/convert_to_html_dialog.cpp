/*
 * Runs the HTML conversion dialog's choice of an output folder and settles it at OK. The folder is
 * either derived from the document's path or picked by the user, who gets the document's title
 * added to the pick. At OK the chosen folder goes through a loop of checks that may ask for
 * another one, and the folder that passes becomes the result. The questions go through the
 * prompts' callback; where it is not set, a question counts as refused.
 */
#include "main/dialogs/convert/convert_to_html_dialog.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "common/files/file_tests.h"
#include "common/product_name.h"
#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/objects/base/pdf_core.h"
#include "main/dialogs/files/browse_for_folder.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace {

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

std::wstring HtmlTitle() { return DialogShortText(L"IDS_CONVERT_TO_HTML", L"Convert to HTML Document"); }

}  // namespace

// The members are initialized in the order of their declaration, so title_ must stay declared
// before sameFolderFolder_, which is computed from it. The parameter `title` has been moved from
// by then.
ConvertToHtmlDialog::ConvertToHtmlDialog(Core::Document& document, std::wstring title, std::wstring folder,
                                         int currentPage, ContentAnalyzer* analyzer, Platform::Ui::Window* parent)
    : ConversionDialog(document, currentPage, Ids,
                       {L"IDS_CONVERT_TO_HTML", L"Convert to HTML Document", L"IDC_CONV_TO_HTML_SPECIFIC_PATH",
                        L"Specific path:", L"IDC_CONV_TO_HTML_CHECK", L"Open HTML Document", L"Html"},
                       true, 197, 124, analyzer, parent),
      title_(std::move(title)),
      specificFolder_(std::move(folder)),
      sameFolderFolder_(SameFolderFolder(Platform::FromPath(document.GetFilePath()), title_)) {}

// "/docs/a.pdf" gives "/docs/a_pdf". The comparison is exact, so "/docs/a.PDF" gives
// "/docs/a.PDF_pdf". A document without a path gets a folder named after its title in the
// documents folder.
std::wstring ConvertToHtmlDialog::SameFolderFolder(const std::wstring& documentPath, const std::wstring& title) {
  if (documentPath.empty()) {
    return Platform::FromPath(Core::PDFCore::GetDocumentsFolder() / Platform::ToPath(title)) + L"_pdf";
  }
  std::wstring folder = documentPath;
  if (const std::size_t dot = folder.rfind(L'.'); dot != std::wstring::npos && folder.substr(dot) == L".pdf") {
    folder.resize(dot);
  }
  return folder + L"_pdf";
}

bool ConvertToHtmlDialog::ChooseHtmlOutputFolder(std::wstring& folder) {
  std::wstring chosen = BrowseForFolder(this);
  if (chosen.empty()) return false;
  // Both sides are lowered, so a pick that differs from the title just in case still counts as
  // ending with it.
  const std::wstring lowered = Lower(chosen), title = Lower(title_);
  const bool endsWithTitle =
      lowered.size() >= title.size() && lowered.compare(lowered.size() - title.size(), title.size(), title) == 0;
  // With the title "Report.v2", the pick "/out" becomes "/out/Report_v2". An empty title leaves
  // the pick as it is.
  if (!title_.empty() && !endsWithTitle) {
    if (chosen.back() != L'/') chosen += L'/';
    std::wstring name = title_;
    std::replace(name.begin(), name.end(), L'.', L'_');
    chosen += name;
  }
  folder = chosen;
  return true;
}

// A cancelled picker leaves specificFolder_ alone, so a folder picked earlier still allows OK.
void ConvertToHtmlDialog::OnBrowse() {
  if (ChooseHtmlOutputFolder(specificFolder_)) ShowTarget();
  if (!specificFolder_.empty()) EnableItem(Platform::Ui::DialogResult::Ok, true);
}

bool ConvertToHtmlDialog::AskForOtherFolder(std::wstring& folder, const std::wstring& text, const std::wstring& title,
                                            unsigned icon) {
  if (!Prompts().ask || Prompts().ask(title, text, {Message::Id::Yes, Message::Id::No}, icon) != Message::Id::Yes) {
    return false;
  }
  return ChooseHtmlOutputFolder(folder);
}

// Each pass tests the current `folder` from the start, because a replacement may itself exist, be
// a file or be locked. The loop ends with a usable folder or a refusal, and `folder` may then
// differ from what was passed in.
bool ConvertToHtmlDialog::ValidateOutputFolder(std::wstring& folder) {
  const std::wstring locked = DialogText(L"IDS_DEST_FOLDER_LOCKED",
                                         L"Destination folder is locked. Do you want to specify another folder name?");
  for (;;) {
    if (folder.empty()) return false;
    std::error_code error;
    const std::filesystem::path path = Platform::ToPath(folder);
    // The overload with an error code does not throw; a path that is not there fails both tests
    // below and goes on to be created.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) {
      const std::wstring question =
          folder + L" " + DialogText(L"ID_ALREADY_EXISTS_REPLACE", L"already exists. Do you want to replace it?");
      if (!Prompts().ask || Prompts().ask(HtmlTitle(), question, {Message::Id::Yes, Message::Id::No},
                                          Message::Icon::Question) == Message::Id::No) {
        return false;
      }
      // Yes is just the permission: nothing is deleted here, and the folder must still not be
      // locked.
      if (Common::GetFolderWriteState(folder) != Common::FileUseState::Locked) return true;
      if (!AskForOtherFolder(folder, locked, Common::kProductNameW, Message::Icon::Warning)) return false;
      continue;
    }
    if (std::filesystem::exists(status)) {
      const std::wstring text =
          DialogText(L"IDS_FILE_WITH_SUCH_NAME_ALREADY_EXISTS",
                     L"File with such name already exists. Do you want to select another folder name?");
      if (!AskForOtherFolder(folder, text, HtmlTitle(), Message::Icon::Question)) return false;
      continue;
    }
    const std::size_t slash = folder.find_last_of(L'/');
    // The slash is kept so that "/b" yields the parent "/" and not an empty text. A bare name like
    // "b" has no parent to test and goes straight to creation.
    const std::wstring parent = slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1);
    if (parent.empty() || Common::GetFolderWriteState(parent) != Common::FileUseState::Locked) {
      // Makes missing parents too, and sets `error` anew whatever the status call left in it.
      std::filesystem::create_directories(path, error);
      if (error) {
        // The folder cannot be made: the system says why and the dialog stays open.
        if (Prompts().ask) {
          Prompts().ask(HtmlTitle(), folder + L"\n" + Common::Utf8ToWide(error.message()), {Message::Id::Ok},
                        Message::Icon::Error);
        }
        return false;
      }
      // Set just here, so an existing folder that was accepted does not count as created.
      folderCreated_ = true;
      return true;
    }
    if (!AskForOtherFolder(folder, locked, Common::kProductNameW, Message::Icon::Warning)) return false;
  }
}

void ConvertToHtmlDialog::OnOK() {
  // Comes before the folder check, as that may create a folder; a refusal here leaves nothing on
  // disk.
  if (!ConfirmPagesAndContent()) return;
  // A copy: a replacement picked during the check reaches outputFolder_ but not the dialog's own
  // choices.
  std::wstring folder = ChosenTarget();
  if (!ValidateOutputFolder(folder)) return;
  outputFolder_ = folder;
  EndDialog(Platform::Ui::DialogResult::Ok);
}

}  // namespace Dialogs
