#pragma once
// Percent-encoding of form data for URL-encoded submission: the text as UTF-8, every byte outside
// the unreserved characters of RFC 3986 (letters, digits, "-", ".", "_", "~") as "%XX". A name or
// value can therefore never add or override a parameter.

#include <string>
#include <string_view>

namespace Core {

std::string PercentEncode(std::wstring_view text);

}  // namespace Core
