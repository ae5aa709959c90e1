#pragma once
// Reads of the symbol a position names, made under the content lock of its page: the page keeps
// its text blocks (and so what the position points at) while the lock is held, and another
// thread may unload the page meanwhile. Nothing is read from a page unloaded since its blocks
// were built (building them again would load the page under its content lock).

#include <string>

#include "core/page/page/page.h"
#include "core/text/text_position.h"
#include "core/textmodel/symbol.h"

namespace Core {

template <class Read>
void ReadUnderLock(const TextPosition& at, Read read) {
  Page* page = at.GetPage();
  if (!page) return;
  Page::ContentLock hold(*page);
  if (page->AreTextBlocksBuilt()) read();
}

// The character of the symbol at the position; false (and `c` untouched) where there is none.
inline bool ReadCharacter(const TextPosition& at, char32_t& c) { return at.ReadSymbolCharacter(c); }

// The whole text of the symbol at the position, a ligature's every letter (empty for a character
// without one); false (and `text` untouched) where there is no symbol.
inline bool ReadText(const TextPosition& at, std::u32string& text) { return at.ReadSymbolText(text); }

}  // namespace Core
