#pragma once
// A button field (FT Btn): push button, check box or radio group. The value of a check box or
// radio group is the name of the appearance state that is on; its bytes are kept as read and
// compared byte for byte with each widget's on-state name, never through a code page. A push
// button has no value. With Opt, a widget's export value is the Opt text at its place in Kids:
// scripts and form data see that text, while V and AS keep the appearance state's name.

#include <cstdint>
#include <string>
#include <vector>

#include "core/forms/fields/form_field.h"

namespace Core {

class ButtonFormField : public FormField {
 public:
  ButtonFormField(FormField* parent, AcroForm& form);
  ButtonFormField(FormField* parent, std::wstring name, std::uint32_t flags, AcroForm& form);

  bool IsPushButton() const { return (GetFlags() & kPushButton) != 0; }
  bool IsRadio() const { return (GetFlags() & kRadio) != 0; }

  // The state name as text (UTF-8 bytes decoded; other bytes one character each), or the Opt
  // text of the widget that is on.
  std::wstring GetValue() const override;
  // The text as the state name of the widget whose Opt text it is, or of a widget that decodes
  // to it, else as UTF-8.
  void SetValue(const std::wstring& value, const std::shared_ptr<WidgetAnnotation>& source) override;
  void StoreValue(const std::wstring& value) override;
  // Turns on every widget whose on-state name is these bytes and the others off (the source
  // widget keeps its state); a push button ignores it.
  void SetStateName(const std::string& state, const std::shared_ptr<WidgetAnnotation>& source);
  // The user operated a check box or radio button of the field: the widget moves to its next
  // state (Toggle) and the field takes it as its value.
  void Operate(const std::shared_ptr<WidgetAnnotation>& widget);
  const std::string& GetDefaultStateName() const { return defaultValue_; }
  void SetDefaultStateName(const std::string& state);
  void ResetOwnValue() override;

  std::string GetStateName() const override { return value_; }

 protected:
  void LoadEntries(const PDFObjectDictionary& dictionary) override;
  void WriteEntries(PDFObjectDictionary& dictionary) override;
  std::vector<std::string_view> OwnedKeys() const override { return {"FT", "V", "DV"}; }
  void AfterSave() override;
  std::shared_ptr<FormField> CreateKid(const PDFObjectDictionary& dictionary) override;
  std::shared_ptr<WidgetAnnotation> NewWidget() override;

 private:
  std::string ToStateName(const std::wstring& value);
  // The appearance state a widget dictionary no page has loaded should show; empty to leave it.
  std::string StateFor(const PDFObjectDictionary& widget) const;
  bool IsBound(std::int32_t objectNumber) const;
  // The on-state name of the widget at that place in Kids (the field's own object without
  // Kids); empty when none.
  std::string OnStateAt(std::size_t place) const;

  std::string value_;
  std::string defaultValue_;
  // Opt's texts, and the object numbers of Kids in order (0 for an element that is no reference).
  std::vector<std::wstring> exportValues_;
  std::vector<std::int32_t> kidNumbers_;
};

}  // namespace Core
