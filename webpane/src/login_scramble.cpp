#include "webpane/login_scramble.h"

namespace Webpane {

namespace {

// The same 18 characters for reading and writing; changing them loses what users remembered.
constexpr wchar_t kScrambleKey[] = L"Kelo5-Webpane-Opt!";
static_assert(sizeof(kScrambleKey) / sizeof(wchar_t) == 19);

}  // namespace

std::wstring ScrambleText(const std::wstring& text) {
  std::wstring result = text;
  for (std::size_t i = 0; i < result.size(); ++i) {
    auto c = static_cast<std::uint16_t>(result[i]);
    for (std::size_t j = 0; kScrambleKey[j] != 0 && j <= 2048; ++j) {
      c ^= static_cast<std::uint16_t>(i * j + static_cast<std::uint16_t>(kScrambleKey[j]));
    }
    result[i] = static_cast<wchar_t>(c);
  }
  return result;
}

std::uint32_t ScrambleNumber(std::uint32_t number) {
  std::uint32_t result = 0;
  for (unsigned i = 0; i < 4; ++i) {
    auto byte = static_cast<std::uint8_t>(number >> (8 * i));
    // The key is plain ASCII, so its ANSI form is its characters' low bytes.
    for (std::size_t j = 0; kScrambleKey[j] != 0 && j <= 2048; ++j) {
      byte ^= static_cast<std::uint8_t>(i * j + static_cast<std::uint8_t>(kScrambleKey[j]));
    }
    result |= static_cast<std::uint32_t>(byte) << (8 * i);
  }
  return result;
}

}  // namespace Webpane
