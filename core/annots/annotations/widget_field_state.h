#pragma once
// What a widget reads of the form field it belongs to, to draw and edit itself: the field's
// flags, value, text settings, options and state. The form's fields implement it; a widget holds
// its field only weakly (the field owns its widgets), so a widget whose field is gone reads none.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Core {

class FontResource;
class PDFObject;
class PDFObjectDictionary;

class IWidgetFieldState {
 public:
  struct Option {
    std::wstring exportValue;
    std::wstring displayText;
  };

  virtual ~IWidgetFieldState() = default;
  // The field flags (Ff).
  virtual std::uint32_t GetFieldFlags() const = 0;
  // Stores the flags and marks the field changed.
  virtual void SetFieldFlags(std::uint32_t flags) = 0;
  // The value as text; for a list that selects several, the first.
  virtual std::wstring GetValue() const = 0;
  // The text a text field's appearance shows for the value: its format action's answer where the
  // document's scripts give one, else the value.
  virtual std::wstring GetShownValue() const { return GetValue(); }
  // The text appearance (DA): the field's own, else the form's.
  virtual std::string GetTextAppearance() const = 0;
  // Stores the field's own DA and marks the field changed.
  virtual void SetTextAppearance(const std::string& appearance) = 0;
  virtual std::size_t GetWidgetCount() const = 0;
  // The form's default resources (DR) as read; null when it has none.
  virtual const PDFObject* GetDefaultResources() const = 0;
  // Counts the changes of the default resources, so that a widget's copy of them is made again
  // after one.
  virtual std::uint64_t GetDefaultResourcesVersion() const = 0;
  // The font's name in the default resources, which get it under a new name when they do not
  // hold it yet; empty when there is no font.
  virtual std::string AddDefaultFont(const std::shared_ptr<FontResource>& font) = 0;
  // Q: 0 left, 1 centred, 2 right.
  virtual std::int32_t GetQuadding() const = 0;
  // 0 when the field sets no maximum length.
  virtual std::int32_t GetMaxLength() const = 0;
  virtual std::vector<Option> GetOptions() const = 0;
  // The appearance state that a check box or radio button shows when the field's value is its
  // own: the value's bytes, compared byte for byte with the widget's on-state name. Empty for
  // the other kinds.
  virtual std::string GetStateName() const = 0;
  // A signature field's signature dictionary (V); null for an unsigned field and other kinds.
  virtual const PDFObjectDictionary* GetSignatureValue() const = 0;
  // Sets the value as the field's own setter does, every widget showing it.
  virtual void SetFieldValue(const std::wstring& value) = 0;
};

}  // namespace Core
