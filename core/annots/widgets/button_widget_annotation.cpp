/*
 * Builds the appearances of push buttons, check boxes and radio buttons and switches between their
 * states. The set states_ ties the steps together: loading fills it from the stored appearances
 * or, without any, from the state name or the field's value, and toggling walks through it.
 * UpdateAppearance empties the appearance dictionary and redraws each state into a new form, first
 * background and border, then icon and caption. It ends by reading states_ back from the
 * dictionary, so new state names must be in the set before it is called.
 */
#include "core/annots/widgets/button_widget_annotation.h"

#include <algorithm>

#include "core/annots/annotations/border_style.h"
#include "core/annots/annotations/widget_field_state.h"
#include "core/annots/widgets/widget_appearance.h"
#include "core/content/color/color.h"
#include "core/content/elements/clipping.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_clip_object.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject.h"
#include "core/content/resources/page_repository.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_char.h"
#include "core/content/text/text_object.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/document/document/repository.h"
#include "core/fonts/base/font_resource.h"

namespace Core {

namespace {

// Field flags read by Toggle: with either of them set, a click may turn the button on or over to
// another state, but not off.
constexpr std::uint32_t kNoToggleToOff = 0x4000;
constexpr std::uint32_t kRadio = 0x8000;
const std::string kOff = "Off";
// A quarter circle as one cubic Bézier: control points this far along the tangents.
constexpr float kKappa = 0.5522847771644592f;

// Negative sizes become zero, so callers may pass a width already reduced by a border. The path is
// given no paint and serves only as the clip.
std::shared_ptr<CClipping> RectangleClip(float x, float y, float width, float height) {
  auto path = std::make_shared<VectorImage>(GraphicsStateParams());
  path->AppendRectangle(x, y, std::max(0.0f, width), std::max(0.0f, height));
  path->SetPaintKind(EPK_None);
  return CClipping::With(nullptr, std::make_shared<CVector_Clip_Object>(path));
}

// Half of an ellipse's outline from (cx + sign * rx, cy) to (cx - sign * rx, cy) over the top
// (up) or the bottom, as two quarter arcs.
void HalfEllipse(VectorImage& path, float cx, float cy, float rx, float ry, bool up, bool rightToLeft) {
  // Draws no line to the start: the path's current point must already be there. For radii of 10
  // about the origin, up and right to left, the first arc leaves (10, 0) with control points (10,
  // 5.52) and (5.52, 10) and ends at (0, 10); the second runs on to (-10, 0).
  const float sx = rightToLeft ? 1.0f : -1.0f;
  const float sy = up ? 1.0f : -1.0f;
  path.CurveTo(cx + sx * rx, cy + sy * ry * kKappa, cx + sx * rx * kKappa, cy + sy * ry, cx, cy + sy * ry);
  path.CurveTo(cx - sx * rx * kKappa, cy + sy * ry, cx - sx * rx, cy + sy * ry * kKappa, cx - sx * rx, cy);
}

}  // namespace

ButtonWidgetAnnotation::ButtonWidgetAnnotation(Repository* repository) : WidgetAnnotation(repository) {}

ButtonWidgetAnnotation::~ButtonWidgetAnnotation() = default;

// Replaces the set with what the dictionary holds, so names put into states_ by hand are lost
// unless a normal appearance has been stored for them.
void ButtonWidgetAnnotation::ReloadStates() {
  states_ = GetAppearanceDictionary().GetStates();
  // A state that has only rollover or down appearances is no state of the button.
  std::erase_if(states_, [this](const std::string& state) { return !GetAppearanceDictionary().GetNormal(state); });
}

// Takes the states from the file where there are any, and otherwise works them out and draws them.
// The base class goes first, as the state name, the field and the appearances are all read
// afterwards.
bool ButtonWidgetAnnotation::Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) {
  if (!WidgetAnnotation::Load(dictionary, reference)) return false;
  ReloadStates();
  // A check box or radio button stored without appearances is on under its AS, else (a check
  // box) under the field's value; both states are built from the appearance characteristics.
  bool stateTaken = false;
  if (states_.empty() && !IsPushButton() && GetField()) {
    const std::string shown = GetAppearanceStateName();
    std::string on = shown;
    // With AS "Off" and the value "Yes", a check box gets the states Off and Yes and stays off.
    // With no AS it is switched to Yes as well. A radio button takes no name from the value;
    // without a usable AS its set stays empty and nothing is drawn for it.
    if ((on.empty() || on == kOff) && IsCheckBox()) on = GetField()->GetStateName();
    if (!on.empty() && on != kOff) states_ = {kOff, on};
    // With no AS at all, the value says whether the box is on; the widget is written with it.
    stateTaken = shown.empty() && !states_.empty();
    if (stateTaken) SetAppearanceStateName(on);
  }
  // Selects the normal appearance, so that the test below tells whether the file had one to show.
  SetAppearanceMode(kNormal);
  if (!GetAppearance() && GetField() && (!states_.empty() || IsPushButton())) {
    UpdateAppearance();
    // Made for drawing only: an untouched widget is written as read.
    if (!stateTaken) SetModified(false);
  }
  return true;
}

// Gives a button without a state name a default one when nothing was found to show, then selects
// again, since the first attempt ran under the old name. A name that is set but has no appearance
// is left as it is.
void ButtonWidgetAnnotation::SetAppearanceMode(std::int32_t mode) {
  WidgetAnnotation::SetAppearanceMode(mode);
  if (GetAppearance() || !GetAppearanceStateName().empty()) return;
  SetAppearanceStateName(IsPushButton() ? std::string() : kOff);
  WidgetAnnotation::SetAppearanceMode(mode);
}

// Renames the on state and redraws. From Off and "1" with "1" showing, the name "Yes" gives Off
// and Yes with Yes showing, while a button that is off stays off. An empty name or "Off" is
// refused, as the two states could not be told apart.
void ButtonWidgetAnnotation::SetOnStateName(const std::string& name) {
  if (name.empty() || name == kOff) return;
  states_ = {kOff, name};
  const std::string current = GetAppearanceStateName();
  // Set before the redraw, so the old name is no longer current once its appearance is gone.
  if (!current.empty() && current != kOff) SetAppearanceStateName(name);
  UpdateAppearance();
  SetAppearanceMode(kNormal);
  Touch();
}

// Moves on to the next state in the set's sorted order, going round at the end. A push button, a
// missing field or an empty set leaves the state alone and only selects the present appearance
// again.
void ButtonWidgetAnnotation::Toggle() {
  const auto field = GetField();
  if (!field || IsPushButton() || states_.empty()) {
    SetAppearanceMode(GetAppearanceMode());
    return;
  }
  const bool stayOn = (field->GetFieldFlags() & (kRadio | kNoToggleToOff)) != 0;
  auto at = states_.find(GetAppearanceStateName());
  // Gives the first state after the last one, and also for end() itself, so the result can be
  // dereferenced as long as the set is not empty.
  const auto next = [this](std::set<std::string>::const_iterator it) {
    return it == states_.end() || std::next(it) == states_.end() ? states_.begin() : std::next(it);
  };
  // A current name that is not in the set starts at the first state. For a radio button with "1"
  // and "Off", sorted in that order, Off leads round to "1"; from "1" the step to Off is passed
  // over and ends at "1" again, so nothing changes.
  at = at == states_.end() ? states_.begin() : next(at);
  // One pass over the states at most.
  for (std::size_t tried = 1; stayOn && *at == kOff && tried < states_.size(); ++tried) at = next(at);
  // Reached when Off is the only state there is.
  if (stayOn && *at == kOff) return;
  if (*at == GetAppearanceStateName()) return;
  SetAppearanceStateName(*at);
  SetAppearanceMode(GetAppearanceMode());
  Touch();
}

// Only the first character of the caption counts, cut to its low byte as a code in ZapfDingbats.
// Without a caption a radio button gets 'l', the filled circle, and a check box '4', the check
// mark.
char ButtonWidgetAnnotation::GetGlyphCode(const std::wstring& caption) const {
  if (!caption.empty()) return static_cast<char>(caption.front() & 0xFF);
  return IsRadio() ? 'l' : '4';
}

// Redraws all states from the widget's present settings. Without a field or a document it returns
// before anything is cleared, so the old appearances stay.
void ButtonWidgetAnnotation::UpdateAppearance() {
  const auto field = GetField();
  Document* document = GetRepository() ? GetRepository()->GetDocument() : nullptr;
  if (!field || !document) return;
  // A push button has no on and off; one state without a name makes the loop run once.
  if (states_.empty() && IsPushButton()) states_.insert(std::string());
  AppearanceDictionary& appearances = GetAppearanceDictionary();
  // The loop goes over states_ and not over the dictionary, so clearing here loses no state.
  appearances.Clear();
  const std::int32_t highlight = GetHighlightMode();
  for (const std::string& state : states_) {
    std::wstring caption = GetCaption();
    appearances.SetNormal(state, BuildButtonAppearance(state, caption, GetIcon(kNormalIcon)));
    // Other highlight modes get a normal appearance only.
    if (highlight != kPush && highlight != kToggle) continue;
    // Captions fall back step by step: with "Go" as normal, "Go!" for rollover and none for down,
    // the pressed button shows "Go!". Icons are taken for each mode on their own, and a mode
    // without one gets just its caption.
    if (!GetRolloverCaption().empty()) caption = GetRolloverCaption();
    appearances.SetRollover(state, BuildButtonAppearance(state, caption, GetIcon(kRolloverIcon)));
    if (!GetDownCaption().empty()) caption = GetDownCaption();
    // Pressed, a beveled button looks inset and an inset one beveled.
    const std::shared_ptr<BorderStyle>& style = GetBorderStyleRecord();
    const std::int32_t before = style ? style->GetStyle() : 0;
    if (style && (before == 2 || before == 3)) style->SetStyle(before == 2 ? 3 : 2);
    appearances.SetDown(state, BuildButtonAppearance(state, caption, GetIcon(kDownIcon)));
    // The drawing code reads the style from the widget's own record, so the swap is made there and
    // has to be undone before the next state is drawn.
    if (style) style->SetStyle(before);
  }
  ReloadStates();
  // The base version is called because the override above could assign a state name.
  WidgetAnnotation::SetAppearanceMode(GetAppearanceMode());
  InvalidateAppearanceCache();
  Touch();
}

// Draws one state in one mode and wraps the form as an image. The repository and its document are
// used unchecked; UpdateAppearance has tested both before calling.
std::shared_ptr<RasterImage> ButtonWidgetAnnotation::BuildButtonAppearance(const std::string& state,
                                                                           const std::wstring& caption,
                                                                           const std::shared_ptr<XObject>& icon) {
  Document* document = GetRepository()->GetDocument();
  std::shared_ptr<XObjectForm> form = WidgetAppearance::NewForm(*this, document->GetRepository(), DefaultResources());
  if (IsRadio()) {
    DrawRoundBackgroundAndBorder(*form);
  } else {
    WidgetAppearance::DrawBackgroundAndBorder(*this, *form);
  }
  const Math::Rectangle box = WidgetAppearance::RotatedBox(*this);
  const float width = box.GetWidth();
  const float height = box.GetHeight();
  float g = WidgetAppearance::TextInset(*this);
  // Keeps the inner box from turning inside out. A height of 10 with an inset of 6 gives g = 5 and
  // an inner height of zero, in which neither icon nor caption is drawn.
  if (2 * g > height) g = height / 2;
  if (2 * g > width) g = width / 2;
  const Math::Rectangle inner(g, height - g, width - g, g);
  if (IsPushButton() && icon) {
    Math::Rectangle iconBox;
    Math::Rectangle captionBox;
    bool hasIcon = true;
    bool hasCaption = true;
    const float h = inner.GetHeight();
    const float w = inner.GetWidth();
    iconBox = captionBox = inner;
    // Positions 2 to 5 put the caption below, above, right or left of the icon. With h = 50,
    // position 2 leaves the icon the upper 40 and the caption the lower 10; with w = 100, position
    // 4 splits 66 to 34. Position 6 keeps both in the whole box, and an unknown value draws
    // neither.
    switch (GetTextPosition()) {
      case 0: hasIcon = false; break;
      case 1: hasCaption = false; break;
      case 2:
        iconBox.bottom += 0.2f * h;
        captionBox.top -= 0.8f * h;
        break;
      case 3:
        iconBox.top -= 0.2f * h;
        captionBox.bottom += 0.8f * h;
        break;
      case 4:
        iconBox.right -= 0.34f * w;
        captionBox.left += 0.66f * w;
        break;
      case 5:
        iconBox.left += 0.34f * w;
        captionBox.right -= 0.66f * w;
        break;
      case 6: break;
      default: hasIcon = hasCaption = false; break;
    }
    // The icon goes in first, so a caption sharing its box lies on top.
    if (hasIcon) DrawIcon(*form, icon, iconBox);
    if (hasCaption) DrawCaption(*form, state, caption, captionBox);
  } else {
    DrawCaption(*form, state, caption, inner);
  }
  return std::make_shared<RasterImage>(std::string(), form, GraphicsStateParams());
}

// Writes the caption of a push button, or the single mark of a check box or radio button, scaled
// down if needed and centred. The Off state gets no mark, so only its background and border show.
void ButtonWidgetAnnotation::DrawCaption(XObjectForm& form, const std::string& state, const std::wstring& caption,
                                         const Math::Rectangle& box) {
  if (caption.empty() && state.empty()) return;
  // A box the border leaves no room in shows no caption (shrunk to nothing, it has no matrix to write).
  if (box.GetWidth() <= 0 || box.GetHeight() <= 0) return;
  const bool push = IsPushButton();
  if (!push && state == kOff) return;
  if (push && caption.empty()) return;
  const auto field = GetField();
  // The widget's own default appearance wins over the field's.
  const std::string da = GetDefaultAppearance().empty() ? field->GetTextAppearance() : GetDefaultAppearance();
  const WidgetAppearance::TextSettings settings = WidgetAppearance::ParseDefaultAppearance(da, *form.GetResources());
  TextState state0 = settings.state;
  float size = state0.font.GetSize();
  // A size of zero means automatic: the text starts as large as the box is high and is scaled down
  // further on if it does not fit.
  if (size <= 0) size = box.GetHeight();
  if (size <= 0) return;
  const std::shared_ptr<Color> fill = settings.params.fillColor ? settings.params.fillColor : Color::CreateGray(0);

  // Clipped to the box inside the border.
  const Math::Rectangle whole = WidgetAppearance::RotatedBox(*this);
  const float bw = HasVisibleBorder() ? GetEffectiveBorderWidth() : 0.0f;
  std::shared_ptr<CClipping> clip;
  // A border thicker than half the box leaves nothing inside it, so the clip gets no area.
  // Otherwise a box 40 wide with a border of 2 is clipped from 2 to 38.
  if (2 * bw > whole.GetHeight() || 2 * bw > whole.GetWidth()) {
    clip = RectangleClip(bw, bw, 0, 0);
  } else {
    clip = RectangleClip(bw, bw, whole.GetWidth() - 2 * bw, whole.GetHeight() - 2 * bw);
  }
  auto text = std::make_unique<TextObject>(clip);
  std::unique_ptr<CPhrase> phrase;
  if (push) {
    if (!state0.font.GetFont()) return;
    state0.font.SetSize(size);
    phrase = CPhrase::CreateFromText(text.get(), state0, fill, caption);
  } else {
    std::shared_ptr<FontResource> dingbats = WidgetAppearance::ZapfDingbats(GetRepository());
    if (!dingbats) return;
    TextState glyph = state0;
    glyph.font = CCore_Font(dingbats, std::string());
    glyph.font.SetSize(size);
    // The phrase starts empty and the mark is inserted by its code in the font, not as text to be
    // converted. Its width has to be updated before the phrase is measured.
    phrase = CPhrase::CreateFromText(text.get(), glyph, fill, std::wstring());
    phrase->InsertChar(0, TextChar(glyph, std::string(1, GetGlyphCode(caption))));
    phrase->UpdateWidths();
  }
  if (phrase->GetChars().empty()) return;
  // Shrunk to fit the box, never enlarged, and centred in it.
  Math::Rectangle r = phrase->GetBoundingRect();
  float f = 1.0f;
  if (r.GetWidth() > 0 && r.GetHeight() > 0)
    f = std::min(box.GetWidth() / r.GetWidth(), box.GetHeight() / r.GetHeight());
  if (f < 1.0f) {
    // Measured again under the scale, because the centring below needs the size and offset of the
    // shrunk text.
    phrase->EditParams().matrix = Math::Matrix(f, 0, 0, f, 0, 0);
    r = phrase->GetBoundingRect();
  } else {
    f = 1.0f;
  }
  // Subtracting r.left allows for text that does not start at zero. With the box at 4 and 40 wide,
  // and text 20 wide starting at 1, x = 4 + 10 - 1 = 13.
  const float x = box.left + (box.GetWidth() - r.GetWidth()) / 2 - r.left;
  const float y = box.bottom + (box.GetHeight() - r.GetHeight()) / 2 - r.bottom;
  phrase->EditParams().matrix = Math::Matrix(f, 0, 0, f, x, y);
  text->AddPhrase(std::move(phrase));
  form.GetContent()->Append(std::move(text));
}

// Scales and places the icon's bounding box within the given box. An empty icon or box draws
// nothing, which also keeps the divisions below from dividing by zero.
void ButtonWidgetAnnotation::DrawIcon(XObjectForm& form, const std::shared_ptr<XObject>& icon,
                                      const Math::Rectangle& box) const {
  Math::Rectangle b = icon->GetBBox();
  // The corners may be stored in either order; widths and heights are only usable once sorted.
  b.Normalize();
  if (b.GetWidth() <= 0 || b.GetHeight() <= 0 || box.GetWidth() <= 0 || box.GetHeight() <= 0) return;
  const float sx = box.GetWidth() / b.GetWidth();
  const float sy = box.GetHeight() / b.GetHeight();
  const char when = GetScaleWhen();
  // 'A' scales in any case, 'B' when the icon is too big in some direction, 'S' when it is too
  // small in one; other values keep its own size. An icon of 50 by 20 in a box of 40 by 40 gives
  // sx = 0.8 and sy = 2, so each of the three scales it.
  const bool scale = when == 'A' || (when == 'B' && (sx < 1 || sy < 1)) || (when == 'S' && (sx > 1 || sy > 1));
  float kx = 1.0f;
  float ky = 1.0f;
  if (scale) {
    // In proportion, that icon takes the smaller factor 0.8 and becomes 40 by 16; otherwise it is
    // stretched to fill the box.
    if (GetScaleHow() == 'P') {
      kx = ky = std::min(sx, sy);
    } else {
      kx = sx;
      ky = sy;
    }
  }
  const Math::Point alignment = GetIconAlignment();
  // The alignment shares out the space left over: 24 units of free height at 0.5 put 12 below the
  // icon. The scaled left and bottom edges are taken off because the bounding box need not start
  // at the origin.
  const float x = (box.GetWidth() - b.GetWidth() * kx) * alignment.x + (box.left - b.left * kx);
  const float y = (box.GetHeight() - b.GetHeight() * ky) * alignment.y + (box.bottom - b.bottom * ky);
  GraphicsStateParams params;
  params.matrix = Math::Matrix(kx, 0, 0, ky, x, y);
  // An icon that is not scaled down can be larger than its box, and the clip cuts off what sticks
  // out.
  params.clipping = RectangleClip(box.left, box.bottom, box.GetWidth(), box.GetHeight());
  form.GetContent()->Append(std::make_unique<RasterImage>("icon", icon, params));
}

// Round counterpart of the rectangular frame. DrawFrame does the background and border and returns
// the measurements, from which the shading for styles 2 and 3 is added on top.
void ButtonWidgetAnnotation::DrawRoundBackgroundAndBorder(XObjectForm& form) const {
  const WidgetAppearance::Frame frame = WidgetAppearance::DrawFrame(*this, form, true);
  const std::int32_t style = frame.style;
  const float lw = frame.borderWidth;
  const float width = frame.width;
  const float height = frame.height;
  const GraphicsStateParams& params = frame.params;
  PageElementSequence& content = *form.GetContent();
  if (style != 2 && style != 3) return;
  // Two half rings one unit wide just inside the border: light above and dark below when
  // beveled, the other way round when inset.
  const float rx = (width - 2 * lw) / 2;
  const float ry = (height - 2 * lw) / 2;
  // The inner edge of each band has radii one unit smaller, which must stay above zero.
  if (rx <= 1 || ry <= 1) return;
  const float cx = lw + rx;
  const float cy = lw + ry;
  const auto light = Color::CreateGray(0.75f);
  const auto dark = Color::CreateGray(0.5f);
  GraphicsStateParams band = params;
  // The bands are only filled, so the line width and dashes copied from the border are dropped.
  band.lineWidth = 0;
  band.EditExtras().dashArray.clear();
  band.fillColor = style == 2 ? light : dark;
  auto upper = std::make_unique<VectorImage>(band);
  // Out along the outer edge, one unit inwards, and back along the inner edge. With a width of 20
  // and a border of 2, cx is 10 and rx is 8: the outer arc runs from 18 to 2, the inner one from 3
  // to 17, and closing the path joins 17 to 18.
  upper->MoveTo(cx + rx, cy);
  HalfEllipse(*upper, cx, cy, rx, ry, true, true);
  upper->LineTo(cx - rx + 1, cy);
  HalfEllipse(*upper, cx, cy, rx - 1, ry - 1, true, false);
  upper->ClosePath();
  upper->SetPaintKind(EPK_Fill);
  content.Append(std::move(upper));
  band.fillColor = style == 2 ? dark : light;
  auto lower = std::make_unique<VectorImage>(band);
  // Mirrors the upper band but begins on the inner edge: from 3 to 17 along the bottom, out to 18,
  // then back to 2 on the outer edge. The two bands meet at the height of the centre without
  // overlapping.
  lower->MoveTo(cx - rx + 1, cy);
  HalfEllipse(*lower, cx, cy, rx - 1, ry - 1, false, false);
  lower->LineTo(cx + rx, cy);
  HalfEllipse(*lower, cx, cy, rx, ry, false, true);
  lower->ClosePath();
  lower->SetPaintKind(EPK_Fill);
  content.Append(std::move(lower));
}

}  // namespace Core
