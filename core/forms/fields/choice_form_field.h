#pragma once
// A choice field (FT Ch): a list box, or with the combo flag a combo box, over options that each
// have an export value and a display text. The value is the export value (or typed text) chosen;
// a list that selects several keeps them all (V as an array) with their indices (I).

#include <cstdint>
#include <string>
#include <vector>

#include "core/forms/fields/form_field.h"

namespace Core {

class ChoiceFormField : public FormField {
 public:
  struct Option {
    std::wstring exportValue;
    std::wstring displayText;
    // Made up from a typed text that no option has.
    bool custom = false;
  };

  ChoiceFormField(FormField* parent, AcroForm& form);
  ChoiceFormField(FormField* parent, std::wstring name, std::uint32_t flags, AcroForm& form);

  bool IsCombo() const { return (GetFlags() & kCombo) != 0; }

  // The first value; empty when none is chosen.
  std::wstring GetValue() const override;
  const std::vector<std::wstring>& GetValues() const { return values_; }
  void SetValue(const std::wstring& value, const std::shared_ptr<WidgetAnnotation>& source) override;
  void StoreValue(const std::wstring& value) override;
  // A list or combo box that may not be edited takes only its options: an export value as it is,
  // a display text as its option's export value; any other text leaves the value as it was.
  std::wstring BoundedValue(const std::wstring& value) const override;
  // Several values of a list that selects several; their option indices become I.
  void SetValues(const std::vector<std::wstring>& values, const std::shared_ptr<WidgetAnnotation>& source);
  void ResetOwnValue() override;

  std::int32_t GetOptionCount() const { return static_cast<std::int32_t>(options_.size()); }
  // The index must be in range.
  const Option& GetOption(std::int32_t index) const { return options_.at(static_cast<std::size_t>(index)); }
  void AddOption(const Option& option);
  void RemoveOption(std::int32_t index);
  // The first entry of I, else the first option whose export value is the value; -1 for none.
  std::int32_t GetSelectedIndex() const;
  const std::vector<std::int32_t>& GetSelectedIndices() const { return selected_; }
  // The first option showing the text; else a custom option of the text.
  Option GetExportValue(const std::wstring& text) const;

  const std::vector<std::wstring>& GetDefaultValues() const { return defaultValues_; }
  void SetDefaultValue(const std::wstring& value);
  void SetQuadding(std::int32_t quadding);
  std::int32_t GetTopIndex() const { return topIndex_; }

  // IWidgetFieldState.
  std::int32_t GetQuadding() const override { return quadding_; }
  std::vector<IWidgetFieldState::Option> GetOptions() const override;

 protected:
  void LoadEntries(const PDFObjectDictionary& dictionary) override;
  void WriteEntries(PDFObjectDictionary& dictionary) override;
  std::vector<std::string_view> OwnedKeys() const override {
    return {"FT", "V", "DV", "Q", "DS", "RV", "Opt", "TI", "I"};
  }
  std::shared_ptr<FormField> CreateKid(const PDFObjectDictionary& dictionary) override;
  std::shared_ptr<WidgetAnnotation> NewWidget() override;

 private:
  void StoreValues(const std::vector<std::wstring>& values);
  void UpdateWidgets(const std::shared_ptr<WidgetAnnotation>& source);

  std::vector<std::wstring> values_;
  std::vector<std::wstring> defaultValues_;
  std::int32_t quadding_ = 0;
  std::string defaultStyle_;
  std::string richValue_;
  std::vector<Option> options_;
  std::int32_t topIndex_ = 0;
  std::vector<std::int32_t> selected_;
};

}  // namespace Core
