#include "core/textmodel/symbol.h"

#include <cwctype>

#include "core/content/text/phrase.h"

namespace Core {

Math::Rectangle Symbol::GetRect() const { return phrase->GetCharRect(static_cast<std::size_t>(index)); }

char32_t Symbol::GetUnicode() const { return phrase->GetChars()[static_cast<std::size_t>(index)].unicode; }

std::u32string Symbol::GetText() const { return phrase->GetChars().TextAt(static_cast<std::size_t>(index)); }

std::uint8_t Symbol::GetFlag() const { return phrase->GetChars()[static_cast<std::size_t>(index)].selected ? 1 : 0; }

bool Symbol::EqualsIgnoreCase(char32_t c) const {
  return std::towlower(static_cast<wint_t>(GetUnicode())) == std::towlower(static_cast<wint_t>(c));
}

}  // namespace Core
