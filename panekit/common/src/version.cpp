#include "panekit/common/version.h"

#include <sstream>

namespace Common {
namespace {

// Major, separator, Minor, separator, Build1, separator, Build2, by the stream's rules: white
// space is skipped, any character separates, and a missing number or one above 65535 ends the
// reading with the remaining parts 0.
template <typename Char>
std::uint64_t Parse(const std::basic_string<Char>& text) {
  std::basic_istringstream<Char> in(text);
  unsigned short parts[4] = {0, 0, 0, 0};
  Char separator{};
  for (int i = 0; i < 4; ++i) {
    if (i > 0 && !(in >> separator)) break;
    unsigned short part = 0;
    if (!(in >> part)) break;
    parts[i] = part;
  }
  return Version(parts[0], parts[1], parts[2], parts[3]);
}

}  // namespace

Version::Version(unsigned short major, unsigned short minor, unsigned short build1, unsigned short build2)
    : value_((std::uint64_t{major} << 48) | (std::uint64_t{minor} << 32) | (std::uint64_t{build1} << 16) | build2) {}

Version::Version(std::string text) : value_(Parse(text)) {}
Version::Version(std::wstring text) : value_(Parse(text)) {}

void Version::SetPart(int shift, unsigned short value) {
  value_ = (value_ & ~(std::uint64_t{0xFFFF} << shift)) | (std::uint64_t{value} << shift);
}

std::string Version::GetSimlpeA() const {
  return std::to_string(Major()) + "." + std::to_string(Minor()) + "." + std::to_string(Build1()) + "." +
         std::to_string(Build2());
}

std::wstring Version::GetSimlpeW() const {
  const std::string text = GetSimlpeA();
  return std::wstring(text.begin(), text.end());
}

}  // namespace Common
