#pragma once
// Text and link targets as the Word writers put them into markup: the five XML specials as
// entities, every control character as a blank (a tab or line feed stands for a space), and what
// XML 1.0 cannot hold at all (lone surrogates, U+FFFE, U+FFFF, values past U+10FFFF) left out, so
// one stray character never makes the whole document unreadable.

#include <string>
#include <string_view>

namespace Converter::WordConverter {

std::wstring EscapeXmlText(std::wstring_view text);

}  // namespace Converter::WordConverter
