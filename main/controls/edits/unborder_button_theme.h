#pragma once
// The two looks of a frameless button as layout rules, without a toolkit: the flat theme (images
// and a centred, wrapped text, for the flat style 0x40) and the multi-line theme (the image above
// a text that may wrap, for every other style). They say which image a state shows and where the
// image and the text go; the button's window draws them there on the dialog's own background.

#include <functional>
#include <string>

#include "common/math/integer_polygon.h"
#include "common/math/win_rect.h"
#include "platform/ui/dialog_canvas.h"

// The item state of one drawing.

namespace ButtonStyle {
// Image and text on two rows; the focus rectangle; the flat look; the visual style's text colour.
inline constexpr unsigned TwoRows = 0x4, FocusRect = 0x10, Flat = 0x40, ThemedText = 0x1000;
// Window alignment bits: horizontal (left 0x100, right 0x200, both centre) and vertical.
inline constexpr unsigned HorizontalMask = 0x300, Left = 0x100, Right = 0x200, VerticalMask = 0xC00;
}  // namespace ButtonStyle

namespace Controls {

struct ButtonDrawState {
  bool disabled = false;
  bool pressed = false;  // the item is selected (held down)
  bool hot = false;  // under the mouse
  bool checked = false;
  bool focus = false;
  bool noFocusRect = false;
};

enum class ButtonImage { None, Normal, Hot, Pressed, Disabled, Checked };

// Which images a button has.
struct ButtonImages {
  bool normal = false, hot = false, pressed = false, disabled = false, checked = false;
};

// namespace ButtonStyle

class UnborderButtonTheme {
 public:
  // The image a state shows: disabled, pressed, hot, else normal; a missing pressed image falls
  // back to the hot one, a missing hot one to the normal one.
  static ButtonImage ChooseImage(const ButtonDrawState& state, const ButtonImages& images);
  // The measured text rectangle moved to the middle of the item (halves truncated toward zero).
  static Math::RECT TextRect(const Math::RECT& item, Platform::Ui::TextSize measured);
  // Whether the focus rectangle is drawn.
  static bool DrawsFocus(unsigned style, const ButtonDrawState& state);
};

class UnborderButtonMultilineTheme {
 public:
  struct Input {
    Math::RECT item;
    int clientWidth = 0, clientHeight = 0;
    std::wstring text;  // the window text, ampersands included
    // The text's extent on one line, and as wrapped to a width (DT_CALCRECT with word breaks).
    Platform::Ui::TextSize lineExtent;
    std::function<Platform::Ui::TextSize(int width)> wrappedExtent;
    int imageWidth = 0, imageHeight = 0;  // 0 without an image
    int imageGap = 0;
    unsigned style = 0;  // extended style bits
    unsigned alignment = 0;  // window alignment bits
    bool ownerPosition = false;
    Math::IntegerPoint position;  // the owner's image position
    ButtonDrawState state;
  };
  struct Layout {
    bool multiLine = false;
    Math::RECT textRect;  // the measured text rectangle
    int spacing = 0;
    Math::RECT textAt;  // where the text is drawn
    Math::IntegerPoint imageAt;  // the image's top left, with the press offset
    std::wstring shownText;  // mnemonics stripped
  };

  static Layout Compute(const Input& input);
  // The image's top-left corner for the given spacing and line mode, without the press offset.
  static Math::IntegerPoint ImagePosition(const Input& input, int spacing, bool multiLine);
  // Each "&" removed and the character after it kept ("&&" leaves one).
  static std::wstring StripMnemonics(const std::wstring& text);
  static ButtonImage ChooseImage(const ButtonDrawState& state, const ButtonImages& images);
};

}  // namespace Controls
