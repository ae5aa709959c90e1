// The program's side of the batch conversion's prompts. Questions and file dialogs asked from
// the batch's worker run on the GUI thread, which the worker waits for.

#include "common/dialogs/filter_builder.h"
#include "common/files/file_tests.h"
#include "common/installer/installed_products.h"
#include "common/product_name.h"
#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_read.h"
#include "common/text_conversion.h"
#include "core/objects/base/caught_exception.h"
#include "main/dialogs/convert/batch_dialog.h"
#include "main/dialogs/files/browse_for_folder.h"
#include "main/dialogs/files/file_filters.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace {

// Since the call waits for the task to finish, the tasks below may capture their caller's
// parameters by reference.
template <class F>
auto OnGuiThread(F task) {
  return Platform::Ui::GuiThread::Send(task);
}

}  // namespace

// Sets every prompt except convert; calling that one while it is still empty throws
// std::bad_function_call. ask and savePdf go through OnGuiThread and so can be called from the
// worker. openFiles and browseFolder show their dialogs directly on the calling thread, so they
// belong to the clicks handled on the GUI thread.
BatchPrompts BatchPrompts::Program() {
  BatchPrompts prompts;
  prompts.ask = [](const std::wstring& text, const std::vector<int>& ids, unsigned iconKind) {
    return OnGuiThread([&] {
      Message::Buttons buttons;
      // Buttons are made in the order of the ids, so the caller decides their sequence.
      for (int id : ids) Message::MakeButtons(buttons, id);
      return Message::ShowButtons(Common::kProductNameW, text, buttons, iconKind, SkinDialog::MainWindow());
    });
  };
  prompts.savePdf = [](const std::wstring& name) {
    return OnGuiThread([&] {
      Platform::Ui::FileDialogRequest request;
      request.save = true;
      request.fileName = name;
      request.filters = {{L"PDF Files (*.pdf)", L"*.pdf"}};
      const auto result = Platform::Ui::Modal::FileDialog(request, SkinDialog::MainWindow());
      // A cancelled dialog and an accepted one without a path both give an empty path, which
      // callers take as no choice made.
      return result.accepted && !result.paths.empty() ? result.paths.front() : std::filesystem::path();
    });
  };
  prompts.openFiles = [](const std::map<unsigned, std::wstring>& kinds) {
    Platform::Ui::FileDialogRequest request;
    request.multiple = true;
    request.filters = SplitFilterList(Common::FilterBuilder::Build(kinds, false));
    const auto result = Platform::Ui::Modal::FileDialog(request, SkinDialog::MainWindow());
    // Cancelling yields an empty list rather than an error, so the caller simply has nothing to
    // add.
    return result.accepted ? result.paths : std::vector<std::filesystem::path>();
  };
  prompts.browseFolder = [](const std::wstring& title) {
    Platform::Ui::FileDialogRequest request;
    request.pickFolder = true;
    request.title = title;
    const auto result = Platform::Ui::Modal::FileDialog(request, SkinDialog::MainWindow());
    return result.accepted && !result.paths.empty() ? result.paths.front() : std::filesystem::path();
  };
  // A settings store that cannot be read or written (Common::WinEx) leaves the folder empty or
  // unremembered.
  prompts.loadFolder = []() -> std::wstring {
    // A folder that was never stored comes back as no value and is turned into an empty string
    // here.
    return Common::Settings::ReadString(Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath),
                                        Common::Settings::Keys::SpecificFolder)
        .value_or(std::wstring());
  };
  prompts.saveFolder = [](const std::wstring& folder) {
    // No exception may leave this callback. The failure goes to the log only, and since the
    // callback returns nothing, the caller goes on as after a successful store.
    try {
      Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath)
          ->SetString(Common::Settings::Keys::SpecificFolder, folder);
    } catch (...) {
      Core::LogCaught("main/dialogs", "the batch conversion's folder was not stored");
    }
  };
  prompts.officeInstalled = [](int app, int generation) {
    return generation == 0 ? Common::IsOfficeAppInstalledAnyGeneration(app)
                           : Common::IsOfficeAppInstalled(app, generation);
  };
  // Only the Locked state counts as in use; every other state answers false. If the test itself
  // throws, the answer is true, so a file whose state is unknown is treated like a locked one.
  prompts.inUse = [](const std::filesystem::path& path) {
    try {
      return Common::GetFileUseState(Platform::FromPath(path)) == Common::FileUseState::Locked;
    } catch (...) {
      Core::LogCaught("main/dialogs", "a file's use could not be tested; taken as in use");
      return true;
    }
  };
  return prompts;
}

}  // namespace Dialogs
