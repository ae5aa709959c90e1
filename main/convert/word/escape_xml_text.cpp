#include "main/convert/word/escape_xml_text.h"

#include "common/xml_escape.h"

namespace Converter::WordConverter {

std::wstring EscapeXmlText(std::wstring_view text) {
  const std::wstring escaped = Common::EscapeXml(text);
  std::wstring out;
  out.reserve(escaped.size());
  for (const wchar_t c : escaped) {
    const auto code = static_cast<unsigned long>(c);
    if (code < 0x20) {
      out.push_back(L' ');
    } else if ((code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF || code > 0x10FFFF) {
      continue;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace Converter::WordConverter
