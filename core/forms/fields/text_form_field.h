#pragma once
// A text field (FT Tx): single-line, multi-line, password and comb text boxes. A password
// field keeps its value in memory only: its value, default and rich value are never written.

#include <cstdint>
#include <string>

#include "core/forms/fields/form_field.h"

namespace Core {

class TextFormField : public FormField {
 public:
  TextFormField(FormField* parent, AcroForm& form);
  TextFormField(FormField* parent, std::wstring name, std::uint32_t flags, AcroForm& form);

  bool IsPassword() const { return (GetFlags() & kPassword) != 0; }

  std::wstring GetValue() const override { return value_; }
  // Stored in full, whatever the maximum length; every widget but the source shows it.
  void SetValue(const std::wstring& value, const std::shared_ptr<WidgetAnnotation>& source) override;
  void StoreValue(const std::wstring& value) override;
  void ResetOwnValue() override;
  // The first MaxLen characters.
  std::wstring BoundedValue(const std::wstring& value) const override;

  const std::wstring& GetDefaultValue() const { return defaultValue_; }
  void SetDefaultValue(const std::wstring& value);
  void SetQuadding(std::int32_t quadding);
  // 0: no maximum length (MaxLen is then not written).
  std::int32_t GetMaxLen() const { return maxLen_; }
  void SetMaxLen(std::int32_t length);

  // IWidgetFieldState.
  std::int32_t GetQuadding() const override { return quadding_; }
  std::int32_t GetMaxLength() const override { return maxLen_ > 0 ? maxLen_ : 0; }

 protected:
  void LoadEntries(const PDFObjectDictionary& dictionary) override;
  void WriteEntries(PDFObjectDictionary& dictionary) override;
  std::vector<std::string_view> OwnedKeys() const override { return {"FT", "V", "DV", "RV", "Q", "DS", "MaxLen"}; }
  std::shared_ptr<FormField> CreateKid(const PDFObjectDictionary& dictionary) override;
  std::shared_ptr<WidgetAnnotation> NewWidget() override;

 private:
  std::wstring value_;
  std::wstring defaultValue_;
  std::int32_t quadding_ = 0;
  std::string defaultStyle_;
  std::string richValue_;
  std::int32_t maxLen_ = 0;
};

}  // namespace Core
