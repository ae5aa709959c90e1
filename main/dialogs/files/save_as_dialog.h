#pragma once
// The dialog in which the user picks the file and the type to save a document as. Its Settings
// button, usable only while the optimised-PDF type is chosen, runs the optimised-save command
// (with false: the settings dialog stores and returns) and leaves the dialog open. The chosen
// name gets an extension of the chosen type, and replacing an existing file is asked first. The
// result is the caller's type key and the whole path, however long. GUI thread only.

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "main/command/actions/action_params.h"
#include "main/command/command_ids.h"
#include "platform/ui/window.h"

namespace Dialogs {

class SaveAsDialog {
 public:
  // Type key to filter text, shown in ascending key order.
  using FileTypes = std::map<int, std::wstring>;
  // Runs a command with parameters; the action registry by default.
  using CommandRunner = std::function<void(int id, const Command::ActionParams& params)>;

  static constexpr int SettingsButtonId = 7010;

  // `settingsTypePosition` is the 1-based filter position of the optimised-PDF type (beyond the
  // map when it holds none). `types` must outlive the dialog.
  SaveAsDialog(int settingsTypePosition, const std::wstring& defaultFileName, const FileTypes& types,
               Platform::Ui::Window* parent = nullptr);

  // Opens with the optimised-PDF type chosen.
  void PreselectSettingsType() { filterIndex_ = settingsTypePosition_; }
  // Ok or Cancel.
  int DoModal();
  int GetSelectedType() const { return selectedType_; }
  const std::wstring& GetSelectedPath() const { return selectedPath_; }

  // What the file dialog asks of it, by 1-based filter position.
  bool IsSettingsEnabled(int filterIndex) const { return filterIndex == settingsTypePosition_; }
  void OnSettings();
  // 0 accepts the name (the type and the path with its extension are kept), 1 keeps the dialog
  // open: no type chosen, or an existing file that the user would not replace.
  int CheckFileName(const std::filesystem::path& path, int filterIndex);

  void SetCommandRunner(CommandRunner runner) { runner_ = std::move(runner); }
  const std::wstring& Title() const { return title_; }

 private:
  int settingsTypePosition_;
  std::wstring title_;
  std::wstring defaultFileName_;
  const FileTypes& types_;
  Platform::Ui::Window* parent_;
  int filterIndex_ = 1;
  int selectedType_ = 0;
  std::wstring selectedPath_;
  CommandRunner runner_;
};

}  // namespace Dialogs
