#pragma once
// The widget annotation of a form field: where a field is shown and operated on a page. Beside
// the annotation's own entries it reads the highlighting mode (H), the appearance
// characteristics (MK: rotation, border and background colours, captions, text position), the
// border style (BS) and the default appearance text (DA), and keeps an undo history for the edits
// made inside it. Activation and trigger actions (A, AA) and the entries of a field merged with
// its widget stay in the dictionary as read: a widget is written only when modified, over the
// dictionary it was loaded from, and an untouched widget keeps its object as it is.
//
// The form's fields make and hold their widgets through the field binding (widget_field_binding.h)
// and bind themselves to them; the widget reads its field through widget_field_state.h. A widget
// no field claims loads on its own, unbound, and keeps its file appearance. The kinds that draw
// field values (core/annots/widgets) build their appearance anew whenever their look changes.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/widget_field_state.h"
#include "core/annots/widgets/command_interface.h"
#include "core/annots/widgets/text_color.h"

namespace Graphics {
class RenderTarget;
}

namespace Core {

class BorderStyle;
class PDFActionTree;
class Color;
class FontResource;
class PageRepository;
class XObject;

class WidgetAnnotation : public Annotation, public virtual CommandInterface {
 public:
  enum Highlight : std::int32_t { kHighlightNone = 0, kInvert = 1, kOutline = 2, kPush = 3, kToggle = 4 };

  explicit WidgetAnnotation(Repository* repository);
  ~WidgetAnnotation() override;

  bool Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) override;
  std::unique_ptr<PDFObjectDictionary> BuildDictionary() override;
  // A change of size of 0.05 or more in width or height rebuilds the appearance of a bound widget.
  void SetRect(const Math::Rectangle& rect) override;
  // Builds the appearance of the current state anew; a plain widget keeps the one it has.
  virtual void UpdateAppearance() {}

  // Binds the widget to its field (an empty pointer unbinds it).
  void SetField(std::weak_ptr<IWidgetFieldState> field) { field_ = std::move(field); }
  std::shared_ptr<IWidgetFieldState> GetField() const { return field_.lock(); }

  // The first name, in byte order, among the normal appearance states that is not "Off"; empty
  // when there is none.
  std::string GetOnStateName() {
    for (const auto& [state, element] : GetAppearanceDictionary().GetNormalMap())
      if (state != "Off") return state;
    return {};
  }

  // Appearance characteristics and border.
  std::int32_t GetHighlightMode() const { return highlight_; }
  std::int32_t GetRotation() const { return rotation_; }
  const std::shared_ptr<Color>& GetBorderColor() const { return borderColor_; }
  const std::shared_ptr<Color>& GetBackgroundColor() const { return backgroundColor_; }
  const std::wstring& GetCaption() const { return caption_; }
  const std::wstring& GetRolloverCaption() const { return rolloverCaption_; }
  const std::wstring& GetDownCaption() const { return downCaption_; }
  std::int32_t GetTextPosition() const { return textPosition_; }
  enum IconKind : std::int32_t { kNormalIcon = 0, kRolloverIcon = 1, kDownIcon = 2 };
  // MK's I, RI or IX (any other kind gives I); null when absent or not an XObject.
  std::shared_ptr<XObject> GetIcon(std::int32_t kind) const;
  // Replaces one icon (kinds other than the three are ignored) and rebuilds the appearance; null
  // removes it.
  void SetIcon(std::int32_t kind, std::shared_ptr<XObject> icon);
  // The icon fit (MK IF): when to scale ('A' always, the default; 'B' when bigger; 'S' when
  // smaller; 'N' never), how ('P' proportionally, the default; 'A' to fill), and where the icon
  // sits in leftover space (fractions from the left and the bottom, 0.5 each by default).
  char GetScaleWhen() const;
  char GetScaleHow() const;
  Math::Point GetIconAlignment() const;
  const std::shared_ptr<BorderStyle>& GetBorderStyleRecord() const { return borderStyle_; }
  // The border style's width, else the Border array's, else 0.
  float GetEffectiveBorderWidth() const;
  // The widget's rectangle outlined in black, a hairline, on the target's transform: the frame
  // the form-design tools draw around fields.
  void DrawDesignFrame(Graphics::RenderTarget& target) const;
  // 0 solid, 1 dashed, 2 beveled, 3 inset, 4 underline; without BS, dashed when the Border array
  // has dashes.
  std::int32_t GetBorderStyle() const;
  // A width and a border colour.
  bool HasVisibleBorder() const;
  const std::string& GetDefaultAppearance() const { return defaultAppearance_; }

  // The owning field's flags (Ff). Without a field the getters answer false and the setters
  // change nothing; a setter marks the field changed and the widget modified.
  bool IsReadOnly() const { return HasFieldFlag(0x1); }
  void SetReadOnly(bool on) { SetFieldFlag(0x1, on); }
  bool IsRequired() const { return HasFieldFlag(0x2); }
  void SetRequired(bool on) { SetFieldFlag(0x2, on); }
  // The no-export bit (8) that the form-data export skips fields by.
  bool IsNoExport() const { return HasFieldFlag(0x8); }
  void SetNoExport(bool on) { SetFieldFlag(0x8, on); }
  bool IsRadio() const { return HasFieldFlag(0x8000); }
  bool IsPushButton() const { return HasFieldFlag(0x10000); }

  // The default appearance in effect: the widget's own DA, else the field's (else the form's).
  std::string GetEffectiveDefaultAppearance() const;
  // Its font resource name (in the form's default resources), size (0: automatic) and fill
  // colour.
  std::string GetFontName() const;
  float GetFontSize() const;
  TextColor GetTextColor() const;
  // Each writes the DA anew (the widget's own, and the field's too when this is its only widget,
  // so that a field merged with its widget writes one text) and rebuilds the appearance.
  void SetFontName(const std::string& name);
  // A font by itself: the form's default resources get it when they do not hold it yet, and the
  // DA names it there. Without a field nothing changes.
  void SetFont(const std::shared_ptr<FontResource>& font);
  void SetFontSize(float size);
  // DeviceRGB; the alpha byte is ignored.
  void SetTextColor(TextColor color);

  // Icon fit and layout: scale-when 'A', 'B', 'S' or 'N'; scale-how 'P' or 'A'; the text
  // position 0 to 6. Each rebuilds the appearance when the value changes.
  void SetScaleWhen(char when);
  void SetScaleHow(char how);
  void SetTextPosition(std::int32_t position);
  // Stores the caption without rebuilding the appearance.
  void AssignCaption(const std::wstring& caption) { caption_ = caption; }

  // Setters of the look: each rebuilds the appearance and marks the widget modified.
  void SetHighlightMode(std::int32_t mode);
  void SetRotation(std::int32_t degrees);
  void SetBorderColor(std::shared_ptr<Color> color);
  void SetBackgroundColor(std::shared_ptr<Color> color);
  // A border above 0 without a colour becomes black.
  void SetBorderWidth(float width);
  void SetBorderStyle(std::int32_t style);
  void SetCaption(const std::wstring& caption);
  // A JavaScript action as the widget's activation (A), written over what A held; marks the
  // widget modified. The ready-made buttons carry their script so.
  void SetActivationScript(const std::wstring& script);
  const std::wstring& GetActivationScript() const { return activationScript_; }
  // The widget's own trigger actions (the AA keys U, D, E, X, Fo and Bl) as edited since loading:
  // a save writes each edited key from its tree, an empty tree removing it, and keeps AA's other
  // entries (a field merged with the widget keeps its own). Null for a key not edited, whose
  // entry stays as read; setting null goes back to it. Marks the widget modified.
  const std::shared_ptr<PDFActionTree>& GetEditedTrigger(std::string_view key) const;
  void SetEditedTrigger(std::string_view key, std::shared_ptr<PDFActionTree> tree);
  // The widget's own DA text (the field's and the form's are the fall-backs).
  void SetDefaultAppearance(const std::string& appearance);

  // The text a text or combo-box widget shows.
  const std::wstring& GetEditText() const { return editText_; }
  void SetEditText(std::wstring text) { editText_ = std::move(text); }
  // The item a list-box widget selects (-1 none) and its first visible item.
  std::int32_t GetSelectedItem() const { return selectedItem_; }
  void SelectItem(std::int32_t index) { selectedItem_ = index; }
  std::int32_t GetTopIndex() const { return topIndex_; }
  virtual void SetTopIndex(std::int32_t index) { topIndex_ = index; }
  // Set when the field's value changed behind the widget's appearance.
  bool IsAppearanceOutdated() const { return appearanceOutdated_; }
  void SetAppearanceOutdated(bool outdated) { appearanceOutdated_ = outdated; }
  // The field's value changed: a widget that draws values shows it; a plain one marks its
  // appearance outdated.
  virtual void ShowFieldValue(const std::wstring& value) {
    editText_ = value;
    appearanceOutdated_ = true;
  }

 protected:
  // The look changed: the widget is modified and draws itself anew.
  void Restyle();
  // The form's default resources (DR) as resources of the document, read again after DR changed;
  // null without a field or a document.
  std::shared_ptr<PageRepository> DefaultResources();

 private:
  bool LoadCharacteristics(const PDFObject& object);
  bool HasFieldFlag(std::uint32_t bit) const;
  void SetFieldFlag(std::uint32_t bit, bool on);
  void StoreDefaultAppearance(const std::string& text);
  void SetIconFitName(const char* key, char value);

  std::weak_ptr<IWidgetFieldState> field_;
  std::int32_t highlight_ = kInvert;
  std::int32_t rotation_ = 0;
  std::shared_ptr<Color> borderColor_;
  std::shared_ptr<Color> backgroundColor_;
  std::wstring caption_;
  std::wstring rolloverCaption_;
  std::wstring downCaption_;
  std::int32_t textPosition_ = 0;
  // MK as read, for the entries not modelled here (icons, icon fit).
  std::unique_ptr<PDFObjectDictionary> characteristics_;
  // Icons set since loading, written over MK's I, RI and IX.
  struct SetIconEntry {
    bool set = false;
    std::shared_ptr<XObject> icon;
  };
  SetIconEntry icons_[3];
  std::shared_ptr<BorderStyle> borderStyle_;
  std::string defaultAppearance_;
  std::wstring activationScript_;
  std::map<std::string, std::shared_ptr<PDFActionTree>, std::less<>> editedTriggers_;
  std::wstring editText_;
  std::int32_t selectedItem_ = -1;
  std::int32_t topIndex_ = 0;
  bool appearanceOutdated_ = false;
  std::shared_ptr<PageRepository> defaultResources_;
  std::uint64_t defaultResourcesVersion_ = 0;
};

}  // namespace Core
