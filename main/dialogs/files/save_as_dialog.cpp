#include "main/dialogs/files/save_as_dialog.h"

#include <system_error>

#include "common/dialogs/filter_builder.h"
#include "common/localization/localization_manager.h"
#include "common/product_name.h"
#include "common/text_conversion.h"
#include "main/command/actions/action_registry.h"
#include "main/dialogs/files/file_filters.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace {

bool IsTrimmed(wchar_t c) { return c == L'.' || c == L'\u2026'; }

std::wstring TrimDots(std::wstring text) {
  while (!text.empty() && IsTrimmed(text.back())) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && IsTrimmed(text[start])) ++start;
  return text.substr(start);
}

Common::FilterBuilder::DescriptionMap Descriptions(const SaveAsDialog::FileTypes& types) {
  Common::FilterBuilder::DescriptionMap map;
  for (const auto& [key, text] : types) map.emplace(static_cast<unsigned>(key), text);
  return map;
}

// Whether saving to `path` would replace something the user must be asked about: an existing
// object that is not a folder, or one the file system cannot tell about.
bool NeedsReplaceQuestion(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error && error != std::errc::no_such_file_or_directory) return true;
  return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

SaveAsDialog::SaveAsDialog(int settingsTypePosition, const std::wstring& defaultFileName, const FileTypes& types,
                           Platform::Ui::Window* parent)
    : settingsTypePosition_(settingsTypePosition),
      title_(TrimDots(Common::LocalizationManager::Instance().LoadString(L"ID_FILE_SAVE_AS"))),
      defaultFileName_(defaultFileName),
      types_(types),
      parent_(parent),
      runner_([](int id, const Command::ActionParams& params) { Command::ActionRegistry::RunWith(id, params); }) {}

void SaveAsDialog::OnSettings() { runner_(CommandId::kOptimizedSave, Command::Params<bool>(false)); }

int SaveAsDialog::CheckFileName(const std::filesystem::path& path, int filterIndex) {
  const int n = filterIndex - 1;
  if (n < 0 || n >= static_cast<int>(types_.size())) return 1;
  const int type = std::next(types_.begin(), n)->first;
  std::wstring fixed = Platform::FromPath(path);
  Common::FilterBuilder::ApplyExtension(fixed, static_cast<unsigned>(type), Descriptions(types_));
  selectedPath_ = fixed;
  selectedType_ = type;
  if (!NeedsReplaceQuestion(Platform::ToPath(fixed))) return 0;
  const std::wstring question =
      fixed + L" " + DialogText(L"ID_ALREADY_EXISTS_REPLACE", L"already exists. Do you want to replace it?");
  Message::Buttons buttons;
  Message::MakeButtons(Message::MakeButtons(buttons, Message::Id::Yes), Message::Id::Cancel);
  return Message::ShowButtons(Common::kProductNameW, question, buttons, Message::Icon::None, parent_) ==
                 Message::Id::Yes
             ? 0
             : 1;
}

int SaveAsDialog::DoModal() {
  Platform::Ui::FileDialogRequest request;
  request.save = true;
  request.title = title_;
  const std::filesystem::path proposed(Common::WideToUtf8(defaultFileName_));
  if (proposed.has_parent_path()) request.folder = proposed.parent_path();
  request.fileName = Platform::FromPath(proposed.filename());
  request.filters = SplitFilterList(Common::FilterBuilder::Build(Descriptions(types_), true));
  request.filterIndex = filterIndex_ - 1;
  request.buttons.push_back({SettingsButtonId, DialogText(L"IDS_SETTINGS", L"Settings")});
  request.buttonEnabled = [this](int, int index) { return IsSettingsEnabled(index + 1); };
  request.onButton = [this](int id, int) {
    if (id == SettingsButtonId) OnSettings();
  };
  request.acceptName = [this](const std::filesystem::path& path, int index) {
    return CheckFileName(path, index + 1) == 0;
  };
  Platform::Ui::Window* parent = parent_ ? parent_ : SkinDialog::MainWindow();
  const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request, parent);
  return result.accepted ? Platform::Ui::DialogResult::Ok : Platform::Ui::DialogResult::Cancel;
}

}  // namespace Dialogs
