#pragma once
// The thumbnailer's entry for the file manager's thumbnail services: a key file
// "kelo-pdf-5.thumbnailer" in $XDG_DATA_HOME/thumbnailers (~/.local/share/thumbnailers when the
// variable is unset or not an absolute path, as the base-directory rules say) naming the program
// for the PDF and ".wwf" types. Register writes it (one file however often it runs), Unregister
// removes it; neither touches another program's entry. A link at the entry's place is replaced
// or removed itself, never followed out of the folder.

#include <filesystem>
#include <string>

namespace Peekpane {

class ThumbnailerRegistration {
 public:
  static constexpr char kEntryName[] = "kelo-pdf-5.thumbnailer";

  // The folder of the user's entries; empty when neither the variable nor HOME gives one.
  static std::filesystem::path EntryFolder();
  // The key file's text for the program at `program` (an absolute path).
  static std::string EntryText(const std::filesystem::path& program);

  // "" on success, else what went wrong.
  static std::string Register(const std::filesystem::path& program);
  static std::string Unregister();
};

}  // namespace Peekpane
