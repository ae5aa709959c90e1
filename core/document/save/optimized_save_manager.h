#pragma once
// The process-wide optimised-save settings, kept in "QualitySettings.xml" in the user's
// optimisation-settings folder: read when the manager is first used, written when the program
// ends.

#include <boost/noncopyable.hpp>
#include <filesystem>
#include <optional>

#include "core/document/save/optimized_save_settings.h"

namespace Core {

class OptimizedSaveManager : public OptimizedSaveSettings, private boost::noncopyable {
 public:
  // The name of the settings file in its folder.
  static constexpr const wchar_t* kFileName = L"QualitySettings.xml";
  // The name a settings file that cannot be read is moved to, beside it.
  static constexpr const wchar_t* kDamagedFileName = L"QualitySettings.xml.damaged";

  // The single manager, built with its settings loaded on first use.
  static OptimizedSaveManager& Instance();

  // Default settings, read from the core environment's optimisation-settings folder when `load`.
  explicit OptimizedSaveManager(bool load);
  // The same with the settings file in `folder`.
  OptimizedSaveManager(bool load, std::filesystem::path folder);

  // Reads the settings file. Without a file the settings keep their values. A file that cannot
  // be read as settings is moved aside (see kDamagedFileName), so that the next start does not
  // meet it again, and the settings keep their values: a file is taken whole or not at all.
  void Load();

  // Writes the settings file through a temporary file in the same folder that replaces the old
  // one only when it is complete. False, with the old file left as it was, when there is no
  // folder or the file cannot be written.
  bool Save() const;

  // The settings file's path; empty when the core environment has no folder for it.
  std::filesystem::path GetSettingsFilePath() const;

 private:
  // Set when the folder was given; otherwise the core environment is asked on every use.
  std::optional<std::filesystem::path> folder_;
};

}  // namespace Core
