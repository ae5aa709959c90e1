#pragma once
// A small reader of the rich text that tips carry: groups, the colour table, \b, \i, \cf, \plain,
// \u escapes (with one fallback character skipped), \'hh bytes and the escaped "\", "{" and "}".
// Other control words are skipped, and so is the text of the font table, the style sheet and of
// "\*" destinations. Runs of one style are merged. Bytes outside escapes are Latin-1.

#include <string_view>
#include <vector>

#include "platform/ui/tip_window.h"

// The runs of `rtf`; empty when it is not a "{\rtf" document or holds no character.
namespace Controls {

std::vector<Platform::Ui::TipTextRun> ReadRtf(std::string_view rtf);

}  // namespace Controls
