/*
 * Asks the user for an image file and has the active view insert it. Execute checks the view and
 * the permission before it builds the dialog, so nobody picks a file for nothing, and hands the
 * chosen path to InsertFile, which turns a failed insertion into a message. The dialog's texts
 * come from the localization port, with English ones standing in.
 */
#include "main/commands/images/insert_image_action.h"

#include <stdexcept>

#include "common/dialogs/filter_builder.h"
#include "common/product_name.h"
#include "main/command/command_ids.h"
#include "main/command/localization_port.h"
#include "main/command/tool.h"
#include "main/command/view_tools_port.h"
#include "main/commands/images/image_command_rules.h"
#include "main/dialogs/files/file_filters.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "platform/ui/modal.h"

namespace Commands {

namespace {

// Uses the fallback when there is no localization port, when the text is empty, or when the lookup
// gives the key itself back. The key is widened character by character for that comparison, which
// suits plain ASCII keys.
std::wstring Text(std::string_view key, const wchar_t* fallback) {
  Command::LocalizationPort* localization = Command::GetLocalization();
  std::wstring text = localization ? localization->GetString(key) : std::wstring();
  return text.empty() || text == std::wstring(key.begin(), key.end()) ? fallback : text;
}

}  // namespace

InsertImageAction::InsertImageAction() { SubscribeTo({KELO_IMAGE_SAVE_UNDO_REDO}); }

void InsertImageAction::InsertFile(Command::ViewImagesPort& view, const std::filesystem::path& path) {
  try {
    view.InsertImageFile(path);
  } catch (const std::runtime_error& failure) {
    Message::ShowTextNarrow(failure.what());
  }
}

void InsertImageAction::Execute(const Command::ActionParams& params) {
  Command::ViewImagesPort* view = Command::GetActiveView<Command::ViewImagesPort>();
  if (!view) return;
  if (!ImageCommands::Allowed(ImageCommands::kInsertImage)) {
    Refresh(params);
    return;
  }
  // Each format is one bit, and the first entry is their sum: 64 + 128 + 256 + 512 + 1024 = 1984.
  // A new format needs its bit added there as well.
  const Common::FilterBuilder::DescriptionMap types{{1984, Text("IDF_ALL_IMAGES", L"All images")},
                                                    {512, Text("IDF_BITMAP", L"Bitmap")},
                                                    {128, Text("IDF_JPEG", L"JPEG")},
                                                    {256, Text("IDF_GIF", L"GIF")},
                                                    {64, Text("IDF_PNG", L"PNG")},
                                                    {1024, Text("IDF_TIFF", L"TIFF")}};
  Platform::Ui::FileDialogRequest request;
  std::wstring caption;
  if (Command::LocalizationPort* localization = Command::GetLocalization())
    caption = localization->LoadStringById(CommandId::kInsertImage);
  // The command's text is its tip, a line break, then its caption.
  if (const auto brk = caption.find(L'\n'); brk != std::wstring::npos) caption = caption.substr(brk + 1);
  request.title = Common::kProductCaptionPrefixW.text + caption;
  request.filters = Dialogs::SplitFilterList(Common::FilterBuilder::Build(types, false));
  const Platform::Ui::FileDialogResult result =
      Platform::Ui::Modal::FileDialog(request, Dialogs::SkinDialog::MainWindow());
  // The order matters: front() may be called only once the list is known to hold a path.
  if (!result.accepted || result.paths.empty() || result.paths.front().empty()) return;
  InsertFile(*view, result.paths.front());
}

void InsertImageAction::Update(const Command::ActionParams&) {
  Command::ViewToolsPort* view = ActiveViewOrDisable<Command::ViewToolsPort>();
  if (!view) return;
  SetEnabled(ImageCommands::Offered(ImageCommands::kInsertImage) && view->GetTool() == Command::Tool::kEdit);
}

}  // namespace Commands
