#pragma once
// The layout of the password prompt: the prompt's lines on top (at least 300 pixels wide), the
// edit below, OK and Cancel at the right under it, 9-pixel margins all round.

#include <string>

#include "common/math/win_rect.h"
#include "main/dialogs/skin/text_measurer.h"

namespace Dialogs {

struct AskPasswordLayout {
  static constexpr int Margin = 9;
  static constexpr int MinTextWidth = 300;

  int clientWidth = 0, clientHeight = 0;
  Math::RECT prompt, edit, ok, cancel;

  // Lines end at line feeds; an empty line keeps the height of a space.
  static AskPasswordLayout Compute(const std::wstring& prompt, const TextMeasurer& measurer, int editHeight,
                                   TextExtent okSize, TextExtent cancelSize);
};

}  // namespace Dialogs
