#include "common/shell_open.h"

#include <stdexcept>
#include <string>

#include "common/system_text.h"
#include "common/text_conversion.h"
#include "platform/child_process.h"

namespace Common {

namespace {
namespace fs = std::filesystem;

// "scheme:" as RFC 3986 writes it: a letter, then letters, digits, "+", "-" or ".".
bool StartsWithScheme(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos || colon < 2) return false;  // no registered scheme has one letter
  auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (!isAlpha(text[0])) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const char c = text[i];
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

[[noreturn]] void RaiseNotFound(Platform::ErrorCode code) {
  throw std::logic_error(WideToUtf8(FormatMessageText(code)));
}
}  // namespace

bool ShellOpen(const fs::path& target) {
  if (target.empty()) return true;
  std::error_code ec;
  std::string argument;
  if (fs::exists(target, ec)) {
    // An absolute path can never be taken for an option of the opener.
    fs::path absolute = fs::absolute(target, ec);
    if (ec) RaiseNotFound(Platform::Error::PathNotFound);
    argument = absolute.native();
  } else if (StartsWithScheme(target.native())) {
    argument = target.native();
  } else {
    const fs::path parent = fs::absolute(target, ec).parent_path();
    RaiseNotFound(!ec && fs::is_directory(parent, ec) ? Platform::Error::FileNotFound : Platform::Error::PathNotFound);
  }
  const auto opener = Platform::FindProgram("xdg-open");
  if (!opener) return false;
  Platform::ChildProcess process;
  return process.Start(*opener, {argument}, {}) == Platform::Error::Success;
}

}  // namespace Common
