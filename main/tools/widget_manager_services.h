#pragma once
// What the view needs of its form-field widget manager for the clipboard and the right click: the
// widget under a page point, the text field being edited there, the widget made current or let go,
// a widget's record for the clipboard, its deletion, and a new field of a kind with the record's
// properties applied. The program's widget manager implements it; a view without one has no
// on-screen fields, and these commands find none.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/math/point.h"

namespace Core {
class Annotation;
}

namespace Tools {

struct AnnotationClipboardRecord;
class Transformer;

// The setters of a field that Paste has just created, called in the order they are declared
// (the common ones, then those of the field's kind). Each may throw; the paste then calls Discard.
class PastedFieldSetters {
 public:
  virtual ~PastedFieldSetters() = default;
  // Common to every kind. Colours are 0x00BBGGRR.
  virtual void SetBorderColor(std::uint32_t color) = 0;
  virtual void SetBorderWidth(float width) = 0;
  virtual void SetBackgroundColor(std::uint32_t color) = 0;
  virtual void SetTransparentBackground(bool transparent) = 0;
  virtual void SetBorderStyle(std::int32_t style) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetRotation(std::int32_t degrees) = 0;
  virtual void SetTooltip(const std::wstring& tooltip) = 0;
  virtual void SetHighlightMode(std::int32_t mode) = 0;
  // The family with the entry value the font list gave with it.
  virtual void SetFontFamily(const std::wstring& family, std::int32_t entry) = 0;
  virtual void SetFontModifier(std::int32_t face) = 0;
  virtual void SetFontSize(std::int32_t size) = 0;
  virtual void SetFontColor(std::uint32_t color) = 0;
  virtual void SetFieldReadOnly(bool readOnly) = 0;
  virtual void SetNoExport(bool noExport) = 0;
  virtual void SetRequired(bool required) = 0;
  // Push button: its caption when the record carries one, then its icon when it carries one (the
  // data that rebuilds it, bound to the document, with its fit).
  virtual void SetCaption(const std::wstring& caption) = 0;
  virtual void SetIcon(const std::string& icon, std::int32_t scaleWhen, std::int32_t scaleHow,
                       std::int32_t captionPosition, bool iconFlag) = 0;
  // Text field: its flags, its two texts, the number of its text object, its alignment.
  virtual void SetPassword(bool password) = 0;
  virtual void SetMultiline(bool multiline) = 0;
  virtual void SetObjectText(const std::wstring& text) = 0;
  virtual void SetValueText(const std::wstring& text) = 0;
  virtual void SetTextObjectNumber(std::int32_t number) = 0;
  // Text field, list and combo box (0 left, 1 centred, 2 right).
  virtual void SetAlignment(std::int32_t alignment) = 0;
  // List and combo box: the alignment, the selected value, then the options; the value set
  // before the options stays selected when it is one of them.
  virtual void SetChoiceValue(const std::wstring& value) = 0;
  virtual void SetOptions(const std::wstring& first, const std::wstring& second,
                          const std::vector<std::pair<std::wstring, std::wstring>>& options) = 0;
  // Takes the field away again with the history step that made it: the page is as it was.
  virtual void Discard() = 0;
};

class WidgetManagerServices {
 public:
  // A widget under a point: a signature field, else another form field.
  struct WidgetHit {
    bool signature = false;
    // A signature field that holds a signature value, and one that does and whose check did not
    // find it invalid.
    bool signedField = false;
    bool verifiable = false;
  };

  virtual ~WidgetManagerServices() = default;
  // The topmost widget shown at the point (page space of the 0-based page); none when none is.
  virtual std::optional<WidgetHit> HitTest(const Math::Point& pagePoint, int page) = 0;
  // Whether a text field is being edited at the point (its text under it).
  virtual bool IsEditingTextAt(const Math::Point& pagePoint, int page) = 0;
  // The widget at the point becomes the manager's current object; false when none lies there.
  virtual bool MakeCurrent(const Math::Point& pagePoint, int page) = 0;
  // The frame with handles over the current widget, of kind Transformer::kWidgetAnnotation; null
  // without a current widget.
  virtual std::unique_ptr<Transformer> BuildTransformer() = 0;
  // The active widget commits what is being typed and is let go.
  virtual void ReleaseActiveWidget() = 0;
  // The record of the widget the transformer frames: its kind, rectangle and properties as the
  // clipboard carries them. False when it frames none, or for a text-kind widget that holds no
  // text-field object (nothing is copied then).
  virtual bool FillRecord(const Transformer& frame, AnnotationClipboardRecord& record) = 0;
  // Deletes the widget the transformer frames as one step of the document's history; false when
  // it frames none.
  virtual bool DeleteWidgetOf(const Transformer& frame) = 0;
  // A new field of the kind (1 text, 2 push button, 3 radio button, 4 check box, 5 list box,
  // 6 combo box) of the size, placed about the page point as the manager lays new fields out.
  // Its creation is one step of the document's history, and the setters of the answer amend that
  // step instead of recording their own: one undo takes the field away with every property
  // Paste gave it. Null when no field was made.
  virtual std::shared_ptr<PastedFieldSetters> CreateField(std::int32_t kind, int page, const Math::Point& pagePoint,
                                                          float width, float height) = 0;

  // What the form tools make: the record's kinds 1 to 6, a signature field and the ready-made
  // buttons that print, submit or e-mail the form.
  enum ToolFieldKind : std::int32_t {
    kTextField = 1,
    kPushButton = 2,
    kRadioButton = 3,
    kCheckBox = 4,
    kListBox = 5,
    kComboBox = 6,
    kSignatureField = 7,
    kPrintButton = 8,
    kSubmitButton = 9,
    kEmailButton = 10,
  };
  struct ToolField {
    std::int32_t kind = kTextField;
    int page = 0;
    Math::Point pagePoint;
    // Width and height of a dragged box whose bottom-left corner is the point; none for a click,
    // which gives the kind's default box hanging from the point as the page is shown.
    std::optional<Math::Point> size;
    // The script a submit or e-mail button runs (the print button knows its own).
    std::wstring script;
  };
  // A new field from a form tool, one step of the document's history; false when none was made.
  virtual bool CreateToolField(const ToolField& field) = 0;
  // The radio-button tool was left: the next radio button starts a field of its own.
  virtual void EndRadioGroup() = 0;

  // Tab order. The widget the tab-order tool takes at the point: shown, not deleted, visible, on a
  // page with more than one live widget; null when none.
  virtual std::shared_ptr<Core::Annotation> TabOrderTargetAt(const Math::Point& pagePoint, int page) = 0;
  // The widgets that show their tab position, in the manager's order, with their 0-based pages.
  struct PlacedWidget {
    std::shared_ptr<Core::Annotation> widget;
    int page = 0;
  };
  virtual std::vector<PlacedWidget> TabOrderTargets() = 0;
};

}  // namespace Tools
