#pragma once
// Texts joined at compile time, so that a sentence or a key built from a named constant is one
// constant array holding the same characters as the literal it stands for.

#include <cstddef>
#include <string_view>

namespace Common {

// A joined text and its terminating zero; `text` is a plain array, usable wherever a literal was.
template <class Char, std::size_t Size>
struct JoinedText {
  Char text[Size];

  constexpr std::basic_string_view<Char> View() const { return {text, Size - 1}; }
};

// The parts one after another, each without its terminating zero, and one zero at the end.
template <class Char, std::size_t... Sizes>
consteval JoinedText<Char, (Sizes + ...) - sizeof...(Sizes) + 1> JoinText(const Char (&... parts)[Sizes]) {
  JoinedText<Char, (Sizes + ...) - sizeof...(Sizes) + 1> joined{};
  std::size_t at = 0;
  const auto append = [&](const Char* part, std::size_t size) {
    for (std::size_t i = 0; i + 1 < size; ++i) joined.text[at++] = part[i];
  };
  (append(parts, Sizes), ...);
  return joined;
}

}  // namespace Common
