#pragma once
// The widget of a button field: a push button, a check box or a radio button, as the field's
// flags say. It keeps the names of its appearance states ("Off" and an on-state for check boxes
// and radio buttons, the empty name for a push button) and builds the normal appearance of each
// state from scratch, with the rollover and down ones when it highlights by pushing: a check box
// or radio button shows a ZapfDingbats glyph (a check, a dot, or the glyph its caption names)
// when on and nothing when off; a push button shows its caption and its icon, laid out by the
// text position. A radio button's border and background are round.
//
// Toggle moves a check box or radio button to its next state; turning the other buttons of a
// group off is the field's business. An unbound widget keeps the appearance it was read with.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "common/math/rectangle.h"
#include "core/annots/annotations/widget_annotation.h"

namespace Core {

class RasterImage;
class XObject;
class XObjectForm;

class ButtonWidgetAnnotation : public WidgetAnnotation {
 public:
  explicit ButtonWidgetAnnotation(Repository* repository);
  ~ButtonWidgetAnnotation() override;

  // Takes the state names from the stored appearances; builds them when the file gives none.
  bool Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) override;
  // Without an appearance for the state, a state-less widget falls back to "Off" (the empty
  // name for a push button).
  void SetAppearanceMode(std::int32_t mode) override;
  void UpdateAppearance() override;

  bool IsCheckBox() const { return !IsPushButton() && !IsRadio(); }
  const std::set<std::string>& GetStateNames() const { return states_; }
  // The states become "Off" and the name, both built; a widget that was on shows the new name.
  void SetOnStateName(const std::string& name);
  // The next state: a check box turns on or off; a radio button or a check box that may not be
  // turned off (NoToggleToOff) stays on. A push button only reselects its appearance. One pass
  // over the states at most: a button with no state but "Off" stays as it is.
  void Toggle();

  // The glyph a check box or radio button shows when on: the caption's first character (its low
  // byte names the ZapfDingbats glyph), else a dot for a radio button and a check mark otherwise.
  char GetGlyphCode(const std::wstring& caption) const;

 private:
  std::shared_ptr<RasterImage> BuildButtonAppearance(const std::string& state, const std::wstring& caption,
                                                     const std::shared_ptr<XObject>& icon);
  void DrawRoundBackgroundAndBorder(XObjectForm& form) const;
  void DrawCaption(XObjectForm& form, const std::string& state, const std::wstring& caption,
                   const Math::Rectangle& box);
  void DrawIcon(XObjectForm& form, const std::shared_ptr<XObject>& icon, const Math::Rectangle& box) const;
  void ReloadStates();

  std::set<std::string> states_;
};

}  // namespace Core
