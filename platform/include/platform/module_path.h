#pragma once
// Where the running program's file lives, and the program folder it was installed in.

#include <filesystem>
#include <optional>

namespace Platform {

// The full path of the running executable; nothing when the system cannot tell.
std::optional<std::filesystem::path> ExecutablePath();

// The folder where the system's programs are installed together with their private libraries and
// the resources they load (cmake/KeloInstall.cmake): the running program's own folder. The system
// resolves a link to a program (the commands in /usr/bin) before it runs it, so this is that
// folder however the program was started; nothing when the system cannot tell.
std::optional<std::filesystem::path> ProgramFolder();

}  // namespace Platform
