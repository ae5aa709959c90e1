#pragma once
// Where a message box puts its icon, text and buttons, in device pixels (they do not follow the
// screen's resolution; only the font does). Sizes: a 32-pixel icon square with a 12-pixel gap,
// text up to 526 pixels wide (482 beside an icon), buttons at least 80 pixels wide, 12 pixels
// apart, in a centred row.

#include <vector>

#include "common/math/win_rect.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_text.h"

namespace Message {

struct BoxLayout {
  int width = 0, height = 0;  // of the window
  Math::IntegerPoint icon;
  Math::RECT text;
  struct Button {
    int id = 0;
    Math::RECT rect;
  };
  std::vector<Button> buttons;
};

inline constexpr int TextLimit = 526;
inline constexpr int IconSize = 32;
inline constexpr int Gap = 12;
inline constexpr int MinButtonWidth = 80;

// The size of a button with `caption`: its extent plus 14 by 10, at least 80 wide.
Dialogs::TextExtent MeasureButton(const Dialogs::TextMeasurer& measurer, const std::wstring& caption);

// Lays out `elements` (their words and pieces are rebuilt) and places everything. A caption wider
// than the content widens the window to `captionWidth`.
BoxLayout LayOut(TextList& elements, unsigned iconKind, const Buttons& buttons, const Dialogs::TextMeasurer& measurer,
                 int captionWidth = 0);

}  // namespace Message
