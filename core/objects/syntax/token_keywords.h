#pragma once
// The file-structure keyword table: seven entries sorted by text in byte order, found by bisection.

#include <cstdint>
#include <string_view>

namespace Core {

// The keyword code of `text` (KeywordCode), or 0 when it is not one of the seven keywords.
std::int32_t FindKeyword(std::string_view text);

// The text of a keyword code, empty for an unknown code.
std::string_view KeywordText(std::int32_t code);

}  // namespace Core
