#pragma once
// The rows of the properties pane every form-field widget shares: the field's kind and name, the
// look of its widget (border colour, width and style, background, visibility, turn, tooltip,
// highlight), the font family and face (hidden for check boxes and radio buttons, which draw a
// symbol), size and colour of its text, and the field's flags (read-only, no export, required; a
// push button has no value to require); on the events page the widget's and the field's actions by
// trigger. The kinds append their own rows to these groups. Colours are 0x00BBGGRR; a grey is
// stored as one grey component. The families are the document's and the installed ones; a family
// that lacks the current face gives its first of regular, bold, italic and bold italic. The rows
// hold the widget weakly and follow its Changed signal. No row records an undo step. GUI thread
// only.

#include <memory>
#include <string>

#include "main/controls/properties/propertiable.h"
#include "main/controls/properties/property_values.h"

namespace Annots {

class GUIWidgetAnnotation;

namespace WidgetPropertyPages {

// Caption keys of the groups the kinds add to.
inline constexpr wchar_t kTypeGroup[] = L"IDS_FORM_PROPERTIES_TYPE";
inline constexpr wchar_t kAppearanceGroup[] = L"IDS_FORM_PROPERTIES_APPEARANCE";
inline constexpr wchar_t kFontGroup[] = L"IDS_FORM_PROPERTIES_FONT_GROUP";
inline constexpr wchar_t kValueGroup[] = L"IDS_VALUE";
// The widest border the rows take.
inline constexpr float kMaxBorderWidth = 10.0f;

// The kinds of the Type row.
enum FieldKind : int {
  kUnknown = 0,
  kText = 1,
  kPushButton = 2,
  kRadioButton = 3,
  kCheckBox = 4,
  kListBox = 5,
  kComboBox = 6,
  kSignature = 7
};
FieldKind KindOf(const GUIWidgetAnnotation& widget);

// What a kind holds back of the shared rows of page 0.
struct Restrictions {
  // Every row is read-only while this says so (none when empty).
  Controls::BaseProperty::Predicate locked;
  bool hideHighlight = false;
  // The field's Read Only flag is shown, never set.
  bool fixedReadOnlyFlag = false;
};

// The shared tree; empty for a widget without a form field.
std::shared_ptr<Controls::Properties> Build(GUIWidgetAnnotation& widget, Restrictions restrictions = {});
// The group of page 0 whose caption is the translated key; null when there is none.
std::shared_ptr<Controls::PropertyGroup> FindGroup(const Controls::Properties& properties, GUIWidgetAnnotation& widget,
                                                   const wchar_t* key);
// The Name row's setter: the typed text becomes the field's partial name. The full name of a
// field this one may merge with (same kind; for buttons the same push-button and radio flags;
// never signatures) makes the widget that field's last widget; the full name of any other field,
// or a name with a dot (which would make the full name ambiguous), is refused with a warning. An
// empty text changes nothing. The rows are read again in every case; true when something changed.
bool Rename(GUIWidgetAnnotation& widget, const std::wstring& name);
// The Font row: the families of the document and the installed ones, the widget's own chosen
// (empty without a font); SetFontFamily takes the chosen family in the current face, else in the
// family's first face.
Controls::FontList FontListOf(GUIWidgetAnnotation& widget);
void SetFontFamily(GUIWidgetAnnotation& widget, const Controls::FontList& fonts);
// The Font Modifier row: the faces the widget's family has, its own chosen; SetFontFace gives the
// widget its family in the face (0 regular to 3 bold italic).
Controls::EnumList FacesOf(GUIWidgetAnnotation& widget);
void SetFontFace(GUIWidgetAnnotation& widget, int face);
// What a row's setter does after changing the core objects: the page and the document are
// modified, the view redrawn and the rows read again.
void Refresh(GUIWidgetAnnotation& widget);

}  // namespace WidgetPropertyPages

}  // namespace Annots
