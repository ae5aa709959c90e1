#pragma once
// The results the context-menu handler answers its host with, in the shell's numbering: the
// program's exit code follows from them.

#include <cstdint>

namespace Shellpop {

using ShellResult = std::uint32_t;

inline constexpr ShellResult kOk = 0;
inline constexpr ShellResult kInvalidArgument = 0x80070057;  // refused: the command does not apply
inline constexpr ShellResult kFail = 0x80004005;  // failed: settings or start

// A success whose code part counts what was done (the command ids a menu used).
constexpr ShellResult SuccessWithCode(std::uint16_t code) { return code; }
constexpr bool Succeeded(ShellResult result) { return (result & 0x80000000u) == 0; }
constexpr std::uint16_t CodeOf(ShellResult result) { return static_cast<std::uint16_t>(result & 0xFFFFu); }

}  // namespace Shellpop
