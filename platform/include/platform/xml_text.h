#pragma once
// Text as it goes into XML markup, as character data or an attribute value. The five specials
// ("&", double quote, apostrophe, "<", ">") become entities; every "&" is escaped, also one that
// already starts an entity. EscapeXmlText also leaves out each character XML 1.0 cannot hold
// (control characters other than tab, line feed and carriage return, lone surrogates, U+FFFE,
// U+FFFF, values past U+10FFFF), so one stray character never makes the whole file unreadable.

#include <string>
#include <string_view>

namespace Platform {

// What the markup makes of control characters.
enum class XmlControls {
  // Tab, line feed and carriage return kept, as XML allows them.
  kKept,
  // Each control character a blank (a tab or line feed stands for a space), for formats that show
  // a text run's whitespace only as blanks.
  kBlank,
};

// Whether XML 1.0 can hold `c`.
bool IsXmlCharacter(char32_t c);

// Only the five specials escaped; every other character as it stands.
std::wstring EscapeXml(std::wstring_view text);

std::wstring EscapeXmlText(std::wstring_view text, XmlControls controls = XmlControls::kKept);
// The same of UTF-8 text; an ill-formed sequence is a character XML cannot hold.
std::string EscapeXmlText(std::string_view utf8, XmlControls controls = XmlControls::kKept);

}  // namespace Platform
