#include "main/dialogs/files/open_file_dialog.h"

#include <exception>

#include "common/links/link_patterns.h"
#include "common/localization/localization_manager.h"
#include "common/product_name.h"
#include "common/text_conversion.h"
#include "main/command/command_ids.h"
#include "main/dialogs/files/file_filters.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "platform/ui/modal.h"
#include "platform/user_folders.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace {

constexpr std::size_t MaxAddressLength = 2048;

}  // namespace

bool IsTypedWebAddress(const std::wstring& text) {
  if (text.empty() || text.size() > MaxAddressLength) return false;
  try {
    return Common::GetUrlRegex().Matches(text);
  } catch (const std::exception&) {
    // The matcher gave up on a text too complex for it: no address.
    return false;
  }
}

OpenFileDialog::SharedState& OpenFileDialog::SharedState::Process() {
  static SharedState state;
  return state;
}

const std::wstring& OpenFileDialog::SharedState::Title() {
  if (!title_) {
    std::wstring open = Common::LocalizationManager::Instance().LoadStringById(CommandId::kOpenFile);
    title_ = Common::kProductCaptionPrefixW.text + (open.empty() ? std::wstring(L"Open") : open);
  }
  return *title_;
}

std::optional<std::filesystem::path> OpenFileDialog::SharedState::TakeInitialFolder() {
  if (!first_) return std::nullopt;
  first_ = false;
  const std::filesystem::path documents = Platform::GetDocumentsFolder();
  if (documents.empty()) return std::nullopt;
  return documents / Common::kProductFilesFolder.text;
}

OpenFileDialog::OpenFileDialog(const Common::FilterBuilder::DescriptionMap& types, Platform::Ui::Window* parent,
                               SharedState& state)
    : title_(state.Title()), folder_(state.TakeInitialFolder()), types_(types), parent_(parent) {}

int OpenFileDialog::DoModal() {
  Platform::Ui::FileDialogRequest request;
  request.title = title_;
  if (folder_) request.folder = *folder_;
  request.filters = SplitFilterList(Common::FilterBuilder::Build(types_, false));
  request.takeTyped = IsTypedWebAddress;
  Platform::Ui::Window* parent = parent_ ? parent_ : SkinDialog::MainWindow();
  const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request, parent);
  if (!result.accepted || result.paths.empty()) return Platform::Ui::DialogResult::Cancel;
  link_ = result.typed;
  path_ = Platform::FromPath(result.paths.front());
  return Platform::Ui::DialogResult::Ok;
}

}  // namespace Dialogs
