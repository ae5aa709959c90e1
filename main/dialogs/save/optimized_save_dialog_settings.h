#pragma once
// The reduce-file-size dialog's own state between sessions, "DialogSettings.xml" in the
// optimisation-settings folder: whether custom settings were on and the last quality level. A file
// that is missing gives the defaults; one that cannot be read as these settings is removed and
// gives the defaults too: a file is taken whole or not at all.

#include <cstdint>
#include <filesystem>

namespace Dialogs {

struct OptimizedSaveDialogSettings {
  static constexpr const wchar_t* kFileName = L"DialogSettings.xml";
  static constexpr std::uint16_t kMaximumLevel = 4;

  bool UseCustomSettings = false;
  std::uint16_t QualityState = kMaximumLevel;

  // The file in the core environment's optimisation-settings folder; empty without that folder.
  static std::filesystem::path DefaultPath();
  static OptimizedSaveDialogSettings Load(const std::filesystem::path& path);
  // Replaces the file whole, or leaves it as it was and answers false.
  bool Save(const std::filesystem::path& path) const;
};

}  // namespace Dialogs
