#pragma once
// Pages and style sheets saved by editors often begin with the UTF-8 byte-order mark; litehtml
// would lay it out as a line of text before the page, or read it into the first selector.

#include <string_view>

namespace Panekit::Engine {

inline std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

}  // namespace Panekit::Engine
