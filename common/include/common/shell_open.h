#pragma once
// Opening a file or an address with the program the desktop associates with it.

#include <filesystem>

namespace Common {

// Hands `target` to the desktop's opener ("xdg-open") and returns at once. An empty target does
// nothing and counts as success. An existing file or folder is passed by its absolute path; a
// text that is no existing file but starts with an address scheme ("https:", "mailto:") is passed
// as it is. Otherwise std::logic_error is raised with the system's text for code 2 (or 3 when
// the folder is missing too). Answers false, without raising, when no opener can be started.
bool ShellOpen(const std::filesystem::path& target);

}  // namespace Common
