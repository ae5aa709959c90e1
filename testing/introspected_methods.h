#pragma once
// An object's methods as an independent client (gdbus) introspects them on the session bus of
// DBUS_SESSION_BUS_ADDRESS: its listing with each run of blanks made one, so that a method reads
// "Name(in s arg_0, out s arg_1);" whatever gdbus's alignment.

#include <optional>
#include <string>

#include "platform/child_process.h"

namespace KeloTest {

// Nothing when gdbus is not installed; the listing otherwise (empty when the call failed).
inline std::optional<std::string> IntrospectedMethods(const std::string& busName, const std::string& path) {
  const auto gdbus = Platform::FindProgram("gdbus");
  if (!gdbus) return std::nullopt;
  const auto shown =
      Platform::RunProgram(*gdbus, {"introspect", "--session", "--dest", busName, "--object-path", path});
  if (shown.exitStatus != 0) return std::string();
  std::string text;
  for (const char c : shown.output) {
    const bool blank = c == ' ' || c == '\n';
    if (!blank || (!text.empty() && text.back() != ' ')) text += blank ? ' ' : c;
  }
  return text;
}

}  // namespace KeloTest
