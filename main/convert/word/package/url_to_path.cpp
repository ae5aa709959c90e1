/*
 * Rewrites a URL into one canonical spelling and then turns its slashes into backslashes from the
 * ninth character on. UrlToPath drives it: Canonicalize checks and escapes the text in one pass
 * and hands the path part to RemoveDotSegments. Callers see every refusal in the same form, an
 * empty string, and no state is kept between calls.
 */
#include "main/convert/word/package/url_to_path.h"

#include <cwctype>
#include <optional>
#include <vector>

namespace Converter::WordConverter {

namespace {

// What the canonical text may hold, its end included.
constexpr std::size_t kUrlBuffer = 2084;

bool IsSchemeCharacter(wchar_t c, bool first) {
  // The ASCII test comes first because iswalpha depends on the locale and may accept letters past
  // it.
  if (c < 0x80 && std::iswalpha(static_cast<wint_t>(c))) return true;
  if (first) return false;
  return (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.';
}

bool IsHexDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }

// The path with "." and ".." segments resolved, as a URL parser resolves them.
std::wstring RemoveDotSegments(const std::wstring& path) {
  std::vector<std::wstring> segments;
  std::size_t at = 0;
  const bool absolute = !path.empty() && path[0] == L'/';
  if (absolute) at = 1;
  bool trailing = false;
  // The bound includes the size itself so that a slash at the end yields a last, empty segment:
  // "/a/" gives "a" and "", which join to "/a/" again.
  while (at <= path.size()) {
    const std::size_t slash = path.find(L'/', at);
    const std::wstring segment = path.substr(at, slash == std::wstring::npos ? std::wstring::npos : slash - at);
    trailing = false;
    if (segment == L"..") {
      // With nothing left to drop, ".." is ignored, so a path cannot climb above its root.
      if (!segments.empty()) segments.pop_back();
      trailing = true;
    } else if (segment == L".") {
      trailing = true;
    } else {
      segments.push_back(segment);
    }
    if (slash == std::wstring::npos) break;
    at = slash + 1;
  }
  std::wstring out = absolute ? L"/" : L"";
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) out += L'/';
    out += segments[i];
  }
  // A path ending in a dot segment names a folder and keeps its slash: "/a/b/.." becomes "/a/".
  if (trailing && !segments.empty()) out += L'/';
  return out;
}

// Scheme in lower case, blanks and characters outside printable ASCII escaped, escapes in upper
// case, dot segments resolved; nothing for a text that is no URL.
std::optional<std::wstring> Canonicalize(const std::wstring& url) {
  const std::size_t colon = url.find(L':');
  if (colon == std::wstring::npos || colon == 0) return std::nullopt;
  for (std::size_t i = 0; i < colon; ++i) {
    if (!IsSchemeCharacter(url[i], i == 0)) return std::nullopt;
  }
  std::wstring scheme = url.substr(0, colon);
  for (wchar_t& c : scheme) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  std::wstring rest;
  for (std::size_t i = colon + 1; i < url.size(); ++i) {
    const wchar_t c = url[i];
    if (c < 0x20 || c == 0x7F) return std::nullopt;
    if (c == L'%') {
      // Escapes already present are copied, never escaped twice; a percent sign without two hex
      // digits makes the whole text no URL.
      if (i + 2 >= url.size() || !IsHexDigit(url[i + 1]) || !IsHexDigit(url[i + 2])) return std::nullopt;
      rest += L'%';
      rest += static_cast<wchar_t>(std::towupper(static_cast<wint_t>(url[i + 1])));
      rest += static_cast<wchar_t>(std::towupper(static_cast<wint_t>(url[i + 2])));
      i += 2;
    } else if (c == L'\\') {
      rest += L'/';
    } else if (c == L' ') {
      rest += L"%20";
    } else if (c > 0x7E) {
      // Characters past ASCII as the escapes of their UTF-8 bytes.
      const auto code = static_cast<unsigned long>(c);
      if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
      unsigned char bytes[4];
      int count = 0;
      if (code < 0x800) {
        // For U+00E9 this gives C3 and the shared last byte A9, written as "%C3%A9". One-byte
        // forms cannot occur, as the code is at least 0x80 here.
        bytes[count++] = static_cast<unsigned char>(0xC0 | code >> 6);
      } else if (code < 0x10000) {
        bytes[count++] = static_cast<unsigned char>(0xE0 | code >> 12);
        bytes[count++] = static_cast<unsigned char>(0x80 | (code >> 6 & 0x3F));
      } else {
        bytes[count++] = static_cast<unsigned char>(0xF0 | code >> 18);
        bytes[count++] = static_cast<unsigned char>(0x80 | (code >> 12 & 0x3F));
        bytes[count++] = static_cast<unsigned char>(0x80 | (code >> 6 & 0x3F));
      }
      bytes[count++] = static_cast<unsigned char>(0x80 | (code & 0x3F));
      static const wchar_t kHex[] = L"0123456789ABCDEF";
      for (int b = 0; b < count; ++b) {
        rest += L'%';
        rest += kHex[bytes[b] >> 4];
        rest += kHex[bytes[b] & 0xF];
      }
    } else {
      rest += c;
    }
  }
  // The path part: after the authority when there is one, up to the query or fragment.
  std::size_t pathStart = 0;
  // In "///C:/a" the authority is empty and the path starts at the third slash. Backslashes were
  // turned before this, so they separate just as well.
  if (rest.rfind(L"//", 0) == 0) {
    pathStart = rest.find(L'/', 2);
    if (pathStart == std::wstring::npos) pathStart = rest.size();
  }
  // Dots in a query or fragment are no path segments and must stay as they are.
  std::size_t pathEnd = rest.find_first_of(L"?#", pathStart);
  if (pathEnd == std::wstring::npos) pathEnd = rest.size();
  rest =
      rest.substr(0, pathStart) + RemoveDotSegments(rest.substr(pathStart, pathEnd - pathStart)) + rest.substr(pathEnd);
  return scheme + L":" + rest;
}

}  // namespace

std::wstring UrlToPath(const std::wstring& url) {
  if (url.empty()) return {};
  const std::optional<std::wstring> canonical = Canonicalize(url);
  // The length counts after escaping, where a blank takes three characters.
  if (!canonical || canonical->size() >= kUrlBuffer) return {};
  std::wstring path = *canonical;
  // Past the scheme prefix of a file URL ("file:///").
  for (std::size_t i = 8; i < path.size(); ++i) {
    if (path[i] == L'/') path[i] = L'\\';
  }
  return path;
}

}  // namespace Converter::WordConverter
