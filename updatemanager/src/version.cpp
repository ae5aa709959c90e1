#include "updatemanager/version.h"

#include <boost/algorithm/string/split.hpp>
#include <charconv>
#include <vector>

#include "common/text_conversion.h"

namespace UpdateManager {

bool ParseVersionText(const std::wstring& text, Version& version) {
  if (text.empty()) return false;
  version = Version{};
  std::vector<std::wstring> pieces;
  boost::algorithm::split(pieces, text, [](wchar_t c) { return c == L'.'; });
  // Four numbers are all a version holds; a longer text is no version of ours.
  if (pieces.size() > 4) return false;
  std::uint32_t* numbers[] = {&version.main, &version.minor, &version.build1, &version.build2};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string piece = Common::WideToUtf8(pieces[i]);
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), *numbers[i]);
    if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return false;
  }
  return true;
}

}  // namespace UpdateManager
