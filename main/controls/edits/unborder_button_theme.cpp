/*
 * Computes what a frameless button shows and where, from plain values and without drawing
 * anything. Each theme ranks the states to pick an image, and Fallback replaces one the button
 * lacks. For the multi-line theme, Compute measures the text, shares out the spare height as
 * spacing, places the image through ImagePosition and puts the text below it.
 */
#include "main/controls/edits/unborder_button_theme.h"

#include <algorithm>

namespace Controls {

namespace {

int Width(const Math::RECT& r) { return r.right - r.left; }
int Height(const Math::RECT& r) { return r.bottom - r.top; }

// The tests run in this order so that replacements chain: pressed becomes hot, then normal, then
// None if that is missing too. Checked and disabled go straight to normal.
ButtonImage Fallback(ButtonImage wanted, const ButtonImages& images) {
  if (wanted == ButtonImage::Pressed && !images.pressed) wanted = ButtonImage::Hot;
  if (wanted == ButtonImage::Hot && !images.hot) wanted = ButtonImage::Normal;
  if (wanted == ButtonImage::Checked && !images.checked) wanted = ButtonImage::Normal;
  if (wanted == ButtonImage::Disabled && !images.disabled) wanted = ButtonImage::Normal;
  return wanted == ButtonImage::Normal && !images.normal ? ButtonImage::None : wanted;
}

}  // namespace

ButtonImage UnborderButtonTheme::ChooseImage(const ButtonDrawState& state, const ButtonImages& images) {
  if (state.disabled) return Fallback(ButtonImage::Disabled, images);
  if (state.pressed) return Fallback(ButtonImage::Pressed, images);
  if (state.hot) return Fallback(ButtonImage::Hot, images);
  return Fallback(ButtonImage::Normal, images);
}

Math::RECT UnborderButtonTheme::TextRect(const Math::RECT& item, Platform::Ui::TextSize measured) {
  const int dx = (Width(item) - measured.cx) / 2, dy = (Height(item) - measured.cy) / 2;
  return {item.left + dx, item.top + dy, item.left + dx + measured.cx, item.top + dy + measured.cy};
}

bool UnborderButtonTheme::DrawsFocus(unsigned style, const ButtonDrawState& state) {
  return (style & ButtonStyle::FocusRect) && state.focus && !state.noFocusRect;
}

ButtonImage UnborderButtonMultilineTheme::ChooseImage(const ButtonDrawState& state, const ButtonImages& images) {
  if (state.disabled) return Fallback(ButtonImage::Disabled, images);
  // Checked outranks pressed and hot here, so a checked button keeps its image while held down;
  // the flat theme ignores checked.
  if (state.checked) return Fallback(ButtonImage::Checked, images);
  if (state.pressed) return Fallback(ButtonImage::Pressed, images);
  if (state.hot) return Fallback(ButtonImage::Hot, images);
  return Fallback(ButtonImage::Normal, images);
}

std::wstring UnborderButtonMultilineTheme::StripMnemonics(const std::wstring& text) {
  std::wstring shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&') {
      // Skips the ampersand and keeps what follows, so "A&&B" gives "A&B"; a trailing ampersand is
      // dropped, and the test stops a read past the end.
      if (++i == text.size()) break;
    }
    shown += text[i];
  }
  return shown;
}

Math::IntegerPoint UnborderButtonMultilineTheme::ImagePosition(const Input& in, int spacing, bool multiLine) {
  if (in.ownerPosition) return in.imageWidth == 0 && in.imageHeight == 0 ? Math::IntegerPoint{} : in.position;
  if (in.imageWidth == 0 && in.imageHeight == 0) return {};
  const int w = in.imageWidth, h = in.imageHeight;
  const bool text = !StripMnemonics(in.text).empty();
  int x = in.imageGap, y = 0;
  if (in.style & ButtonStyle::TwoRows) {
    if (text) {
      y = in.imageGap + (multiLine ? spacing : 2 * spacing);
    } else {
      x = std::max(0, (in.clientWidth - w) / 2);
      y = std::max(0, (in.clientHeight - h) / 2);
    }
    // Left keeps the x found above; neither bit or both bits mean centre.
    const unsigned align = in.alignment & ButtonStyle::HorizontalMask;
    if (align == ButtonStyle::Left) {
    } else if (align == ButtonStyle::Right) {
      x = in.item.right - in.imageGap - w;
    } else {
      const int half = (Width(in.item) - w) / 2;
      // An image wider than the item starts at the item's left edge instead of overhanging both
      // sides.
      x = half < 0 ? in.item.left : in.item.left + half;
    }
    return {x, y};
  }
  if (!text) {
    y = std::max(0, (in.clientHeight - h) / 2);
    if ((in.alignment & ButtonStyle::HorizontalMask) == ButtonStyle::HorizontalMask && Width(in.item) >= w)
      x = (Width(in.item) - w) / 2;
    if ((in.alignment & ButtonStyle::VerticalMask) == ButtonStyle::VerticalMask && Height(in.item) >= h)
      y = (Height(in.item) - h) / 2;
  }
  return {x, y};
}

UnborderButtonMultilineTheme::Layout UnborderButtonMultilineTheme::Compute(const Input& in) {
  Layout out;
  const bool lineBreak = in.text.find_first_of(L"\r\n") != std::wstring::npos;
  // The text must be strictly narrower than the client: an extent of 100 in a width of 100 already
  // takes the multi-line path.
  if (in.lineExtent.cx < in.clientWidth && !lineBreak) {
    out.textRect = {0, 0, in.lineExtent.cx, in.lineExtent.cy};
  } else {
    out.multiLine = true;
    const Platform::Ui::TextSize wrapped = in.wrappedExtent ? in.wrappedExtent(Width(in.item)) : in.lineExtent;
    out.textRect = {in.item.left, in.item.top, in.item.left + std::max(Width(in.item), wrapped.cx),
                    in.item.top + wrapped.cy};
  }
  // An item 60 high with an image of 24 and text of 16 leaves 20, so spacing is 4; content too
  // tall for the item gives 0.
  out.spacing = std::max(0, (Height(in.item) - in.imageHeight - Height(out.textRect)) / 5);
  const int press = in.state.checked || in.state.pressed ? 1 : 0;
  const Math::IntegerPoint image = ImagePosition(in, out.spacing, out.multiLine);
  out.imageAt = {image.x + press, image.y + press};
  out.shownText = StripMnemonics(in.text);
  if (out.shownText.empty()) return out;
  // Without an image this centres the text: item height 60 and text 20 give spacing 8, so the top
  // is 4 + 16 = 20.
  const int extra = in.imageWidth == 0 && in.imageHeight == 0 ? 2 * out.spacing : 0;
  // The vertical part of the image rule, computed for the unpressed state.
  const int imageTop = image.y;
  // The press offset is added once here, which is why imageTop excludes it. With the spacing of 4
  // above, two rows, one line and no gap, the image sits at 8 and the text at 24 + 2 + 8 = 34.
  const int top = out.textRect.top + press + in.imageHeight + (out.spacing >> 1) + imageTop + extra;
  const int left = out.textRect.left + press + ((Width(in.item) - Width(out.textRect)) >> 1);
  out.textAt = {left, top, left + Width(out.textRect), top + Height(out.textRect)};
  return out;
}

}  // namespace Controls
