#include "platform/xml_text.h"

#include <boost/locale/utf.hpp>
#include <cstdint>
#include <iterator>
#include <optional>

namespace Platform {

namespace {

namespace utf = boost::locale::utf;

// Appends `c` with the five specials as entities.
void AppendEscaped(std::wstring& out, wchar_t c) {
  switch (c) {
    case L'&': out += L"&amp;"; break;
    case L'"': out += L"&quot;"; break;
    case L'\'': out += L"&apos;"; break;
    case L'<': out += L"&lt;"; break;
    case L'>': out += L"&gt;"; break;
    default: out.push_back(c);
  }
}

// `c` as the markup holds it: a blank in place of a control character where asked, nothing for a
// character XML cannot hold.
std::optional<char32_t> Fitted(char32_t c, XmlControls controls) {
  if (controls == XmlControls::kBlank && c < 0x20) return U' ';
  if (!IsXmlCharacter(c)) return std::nullopt;
  return c;
}

}  // namespace

bool IsXmlCharacter(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

std::wstring EscapeXml(std::wstring_view text) {
  std::wstring escaped;
  escaped.reserve(text.size());
  for (const wchar_t c : text) AppendEscaped(escaped, c);
  return escaped;
}

std::wstring EscapeXmlText(std::wstring_view text, XmlControls controls) {
  std::wstring escaped;
  escaped.reserve(text.size());
  for (const wchar_t c : text) {
    if (const auto fitted = Fitted(static_cast<std::uint32_t>(c), controls)) {
      AppendEscaped(escaped, static_cast<wchar_t>(*fitted));
    }
  }
  return escaped;
}

std::string EscapeXmlText(std::string_view utf8, XmlControls controls) {
  std::string escaped;
  escaped.reserve(utf8.size());
  auto out = std::back_inserter(escaped);
  const char* p = utf8.data();
  const char* const end = p + utf8.size();
  std::wstring entity;
  while (p < end) {
    const char* const start = p;
    const utf::code_point c = utf::utf_traits<char>::decode(p, end);
    if (c == utf::illegal || c == utf::incomplete) {
      // The first byte is left out; the next may start a good sequence.
      p = start + 1;
      continue;
    }
    const auto fitted = Fitted(c, controls);
    if (!fitted) continue;
    entity.clear();
    AppendEscaped(entity, static_cast<wchar_t>(*fitted));
    if (entity.size() == 1) {
      out = utf::utf_traits<char>::encode(*fitted, out);
    } else {
      for (const wchar_t e : entity) escaped.push_back(static_cast<char>(e));
    }
  }
  return escaped;
}

}  // namespace Platform
