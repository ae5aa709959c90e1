#include "previewers/peekpane/input_location.h"

#include <string>

namespace Peekpane {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path part of a URI with its %XX escapes undone; nothing for a broken escape or a NUL.
std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

// Letters, digits, "+", "-" and "." after a letter, then ":".
bool HasScheme(std::string_view text) {
  const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (text.empty() || !isAlpha(text.front())) return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ':') return true;
    if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

}  // namespace

std::optional<std::filesystem::path> LocalPathOfInput(std::string_view input) {
  if (input.empty() || input == "-" || input.find('\0') != std::string_view::npos) return std::nullopt;
  if (input.front() == '/') return std::filesystem::path(std::string(input));
  if (!StartsWithNoCase(input, "file:")) {
    // A scheme ("http:", "smb:") is a URI of another kind; a relative path has none.
    if (HasScheme(input)) return std::nullopt;
    return std::filesystem::path(std::string(input));
  }
  std::string_view rest = input.substr(5);
  if (rest.substr(0, 2) != "//") return std::nullopt;
  rest.remove_prefix(2);
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view host = rest.substr(0, slash);
  if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost"))) return std::nullopt;
  std::string_view path = rest.substr(slash);
  // A query or fragment is not part of the file's name.
  path = path.substr(0, path.find_first_of("?#"));
  std::optional<std::string> decoded = Unescape(path);
  if (!decoded || decoded->empty()) return std::nullopt;
  return std::filesystem::path(*decoded);
}

}  // namespace Peekpane
