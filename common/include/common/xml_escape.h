#pragma once

#include <string>
#include <string_view>

namespace Common {

// `text` with "&", double quote, apostrophe, "<" and ">" written as XML entities. Every "&" is
// escaped, also one that already starts an entity.
std::wstring EscapeXml(std::wstring_view text);

}  // namespace Common
