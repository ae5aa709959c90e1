// The rows of the eighteen property kinds: how each shows its value, edits it, and what it hands
// the setter after a commit.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <iterator>
#include <limits>
#include <optional>

#include "core/annots/annotations/border_style.h"
#include "core/forms/signatures/signature_certificate_list.h"
#include "main/command/command_ids.h"
#include "main/controls/properties/digital_id_extension.h"
#include "main/controls/properties/property.h"
#include "main/controls/properties/property_row.h"
#include "main/controls/stamps/stamp_info.h"

namespace Controls {

using Platform::Ui::PropertyGridHost;

namespace {

using Entries = std::vector<PropertyGridHost::Entry>;

constexpr int kNumberLength = 7;
constexpr int kNumberHigh = 9999999;
constexpr int kStringLength = 1048576;
constexpr int kPasswordLength = 128;
constexpr int kNewCertificate = -2, kCertificateFromFile = -3;
constexpr int kBorderStyles = 7;

// The grid has already read a spin row's text as a whole number.
int NumberOf(const std::wstring& text) {
  wchar_t* end = nullptr;
  const long value = std::wcstol(text.c_str(), &end, 10);
  return static_cast<int>(std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int IndexOfData(const Entries& entries, int data) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].data == data) return static_cast<int>(i);
  return -1;
}

// The row of one value type: reads the value through the getter and hands the setter the value
// built from the row.
template <typename T>
class TypedRow : public PropertyRow {
 public:
  TypedRow(PropertyGridHost& grid, std::shared_ptr<Property<T>> property, const PropertyRowServices& services)
      : PropertyRow(grid, property, services), typed_(std::move(property)) {}

 protected:
  virtual std::wstring Show(const T& value) = 0;
  virtual void Update(const T& value) { grid_.SetValueText(handle_, Show(value)); }
  virtual T Value(const std::wstring& text) = 0;

  std::wstring ReadForBuild() override {
    value_ = typed_->Get();
    return Show(value_);
  }
  void ReadForUpdate() override {
    value_ = typed_->Get();
    Update(value_);
  }
  void Store(const std::wstring& text) override { typed_->Set(Value(text)); }

  int CurrentData(int none) const {
    const int current = grid_.GetCurrentEntry(handle_);
    const Entries entries = grid_.GetEntries(handle_);
    return current >= 0 && current < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(current)].data
                                                                      : none;
  }

  std::shared_ptr<Property<T>> typed_;
  T value_{};
};

// A whole number: at most 7 typed characters, a spin from 0 to 9999999.
class NumberRow : public TypedRow<int> {
 public:
  using TypedRow::TypedRow;

 protected:
  std::wstring Show(const int& value) override { return std::to_wstring(value); }
  void Setup() override {
    grid_.SetFlags(handle_, PropertyGridHost::kEdit);
    grid_.SetEditLimit(handle_, kNumberLength);
    grid_.SetSpinRange(handle_, 0, kNumberHigh);
  }
  int Value(const std::wstring& text) override { return NumberOf(text); }
};

// Yes or no from a drop-down of the two texts.
class BoolRow : public TypedRow<bool> {
 public:
  using TypedRow::TypedRow;

 protected:
  std::wstring Show(const bool& value) override { return Text(value ? L"IDS_YES" : L"IDS_NO"); }
  void Setup() override {
    grid_.SetFlags(handle_, PropertyGridHost::kDropDown);
    grid_.SetEntries(handle_, {{Text(L"IDS_YES"), 1}, {Text(L"IDS_NO"), 0}});
    grid_.SetCurrentEntry(handle_, value_ ? 0 : 1);
  }
  void Update(const bool& value) override {
    grid_.SetCurrentEntry(handle_, value ? 0 : 1);
    grid_.SetValueText(handle_, Show(value));
  }
  bool Value(const std::wstring&) override { return CurrentData(0) != 0; }
};

// A colour 0x00BBGGRR, shown and typed as "#RRGGBB" beside a swatch.
class ColorRow : public TypedRow<unsigned long> {
 public:
  using TypedRow::TypedRow;

  bool AfterEdit(const std::wstring& text) override { return Parse(text).has_value(); }
  void DrawValue(Platform::Ui::DialogCanvas& canvas, const Math::RECT& rect) override {
    const unsigned long c = value_;
    const std::uint32_t rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    const Math::RECT swatch{rect.left, rect.top + 3, rect.left + 20, rect.bottom - 3};
    canvas.Fill(swatch, rgb);
    canvas.Frame(swatch, 0x000000);
    const Platform::Ui::TextSize size = canvas.Measure(Show(value_));
    canvas.DrawText(rect.left + 26, rect.top + (rect.bottom - rect.top - size.cy) / 2, Show(value_), 0x000000);
  }

 protected:
  std::wstring Show(const unsigned long& value) override {
    wchar_t text[8];
    std::swprintf(text, 8, L"#%02X%02X%02X", static_cast<unsigned>(value & 0xFF),
                  static_cast<unsigned>((value >> 8) & 0xFF), static_cast<unsigned>((value >> 16) & 0xFF));
    return text;
  }
  void Setup() override {
    grid_.SetFlags(handle_, PropertyGridHost::kEdit);
    grid_.SetEditLimit(handle_, 7);
    grid_.SetOwnerDrawn(handle_, true);
  }
  unsigned long Value(const std::wstring& text) override { return Parse(text).value_or(value_); }

 private:
  static std::optional<unsigned long> Parse(const std::wstring& text) {
    if (text.size() != 7 || text[0] != L'#') return std::nullopt;
    unsigned long rgb = 0;
    for (std::size_t i = 1; i < 7; ++i) {
      const wchar_t c = text[i];
      const int digit = c >= L'0' && c <= L'9'   ? c - L'0'
                        : c >= L'a' && c <= L'f' ? c - L'a' + 10
                        : c >= L'A' && c <= L'F' ? c - L'A' + 10
                                                 : -1;
      if (digit < 0) return std::nullopt;
      rgb = rgb * 16 + static_cast<unsigned long>(digit);
    }
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
  }
};

class StringRow : public TypedRow<std::wstring> {
 public:
  using TypedRow::TypedRow;

 protected:
  std::wstring Show(const std::wstring& value) override { return value; }
  void Setup() override {
    grid_.SetFlags(handle_, PropertyGridHost::kEdit);
    grid_.SetEditLimit(handle_, kStringLength);
  }
  std::wstring Value(const std::wstring& text) override { return text; }
};

// The names by ascending value; the entries are rebuilt on every read.
class EnumListRow : public TypedRow<EnumList> {
 public:
  using TypedRow::TypedRow;

 protected:
  std::wstring Show(const EnumList& value) override {
    const auto found = value.items.find(value.value);
    return found == value.items.end() ? std::wstring() : found->second;
  }
  void Setup() override {
    grid_.SetFlags(handle_, PropertyGridHost::kDropDown);
    Fill(value_);
  }
  void Update(const EnumList& value) override {
    Fill(value);
    grid_.SetValueText(handle_, Show(value));
  }
  EnumList Value(const std::wstring&) override { return EnumList{CurrentData(-1), {}}; }

 private:
  void Fill(const EnumList& value) {
    Entries entries;
    for (const auto& [key, name] : value.items) entries.push_back({name, key});
    grid_.SetEntries(handle_, entries);
    grid_.SetCurrentEntry(handle_, IndexOfData(entries, value.value));
  }
};

// The entries are those of the build; a notification replaces the text only.
class StringListRow : public TypedRow<StringList> {
 public:
  using TypedRow::TypedRow;

 protected:
  std::wstring Show(const StringList& value) override { return value.value; }
  void Setup() override {
    grid_.SetFlags(handle_, PropertyGridHost::kDropDown | (value_.typed ? PropertyGridHost::kEdit : 0u));
    Entries entries;
    for (std::size_t i = 0; i < value_.items.size(); ++i) entries.push_back({value_.items[i], static_cast<int>(i)});
    grid_.SetEntries(handle_, entries);
    const auto found = std::find(value_.items.begin(), value_.items.end(), value_.value);
    grid_.SetCurrentEntry(handle_, found == value_.items.end() ? -1 : static_cast<int>(found - value_.items.begin()));
  }
  StringList Value(const std::wstring& text) override { return StringList{text, {}}; }
};

class StringPairListRow : public TypedRow<StringPairList> {
 public:
  using TypedRow::TypedRow;

  void Button() override {
    if (!services_.editValueList) return;
    const std::optional<StringPairList> edited = services_.editValueList(copy_);
    if (!edited) return;
    copy_ = *edited;
    CommitText(copy_.JoinNames());
  }

 protected:
  std::wstring Show(const StringPairList& value) override {
    copy_ = value;
    return value.JoinNames();
  }
  void Setup() override {
    grid_.SetFlags(handle_, PropertyGridHost::kDialogButton);
    grid_.SetButtonEnabled(handle_, static_cast<bool>(services_.editValueList));
  }
  StringPairList Value(const std::wstring&) override { return copy_; }

 private:
  StringPairList copy_;
};

// The signing identities, then the new-identity and from-file commands.
class CertificateRow : public TypedRow<std::shared_ptr<Core::SignatureCertificate>> {
 public:
  using TypedRow::TypedRow;

  bool AfterEdit(const std::wstring& text) override {
    Core::SignatureCertificateList* list = List();
    const int data = CurrentData(std::numeric_limits<int>::min());
    if (!list || data == std::numeric_limits<int>::min()) return false;
    if (data == kNewCertificate) {
      shown_ = list->Add(std::make_shared<Core::SignatureCertificate>());
      Fill();
      CommitText(NameAt(shown_));
    } else if (data == kCertificateFromFile) {
      if (services_.importCertificate) {
        if (const std::optional<int> imported = services_.importCertificate()) {
          Fill();
          shown_ = *imported;
        }
      }
      grid_.SetCurrentEntry(handle_, shown_);
      CommitText(NameAt(shown_));
    } else if (data != shown_ || text != NameAt(shown_)) {
      if (!ConfirmPassword(data)) {
        grid_.SetCurrentEntry(handle_, shown_);
        CommitText(NameAt(shown_));
      } else {
        if (data == shown_)
          if (const auto record = list->At(data)) record->SetName(text);
        shown_ = data;
        CommitText(text);
        Fill();
      }
    }
    SetFlags();
    return false;
  }

 protected:
  std::wstring Show(const std::shared_ptr<Core::SignatureCertificate>& value) override {
    return value ? value->GetName() : std::wstring();
  }
  void Setup() override {
    Core::SignatureCertificateList* list = List();
    shown_ = list ? list->IndexOf(value_) : -1;
    Fill();
    SetFlags();
  }
  std::shared_ptr<Core::SignatureCertificate> Value(const std::wstring&) override {
    Core::SignatureCertificateList* list = List();
    return list ? list->At(shown_) : nullptr;
  }

 private:
  Core::SignatureCertificateList* List() const { return services_.certificates ? services_.certificates() : nullptr; }
  std::wstring NameAt(int index) const {
    Core::SignatureCertificateList* list = List();
    const auto record = list ? list->At(index) : nullptr;
    return record ? record->GetName() : std::wstring();
  }
  void Fill() {
    Entries entries;
    if (Core::SignatureCertificateList* list = List())
      for (int i = 0; i < list->Count(); ++i) entries.push_back({list->At(i)->GetName(), i});
    entries.push_back({Text(L"ID_FILE_NEW_POPUP") + L"...", kNewCertificate});
    entries.push_back({Text(L"IDS_FROM_FILE") + L"...", kCertificateFromFile});
    grid_.SetEntries(handle_, entries);
    grid_.SetCurrentEntry(handle_, shown_);
  }
  void SetFlags() {
    Core::SignatureCertificateList* list = List();
    const auto record = list ? list->At(CurrentData(-1)) : nullptr;
    grid_.SetFlags(handle_, PropertyGridHost::kDropDown | (record && record->IsEmpty() ? PropertyGridHost::kEdit : 0));
  }
  // Another identity with a password is taken only with that password; asked until right or
  // cancelled.
  bool ConfirmPassword(int index) {
    Core::SignatureCertificateList* list = List();
    const auto record = list ? list->At(index) : nullptr;
    if (!record || record->GetPassword().empty() || index == shown_) return true;
    if (!services_.askPassword) return false;
    while (true) {
      const std::optional<std::wstring> typed = services_.askPassword(Text(L"IDS_PRIVATE_KEY_PASSWORD"));
      if (!typed) return false;
      if (*typed == record->GetPassword()) return true;
      if (services_.showMessage) services_.showMessage(Text(L"IDS_INCORRECT_PASSWORD"));
    }
  }

  int shown_ = -1;
};

class PasswordRow : public TypedRow<Password> {
 public:
  using TypedRow::TypedRow;

 protected:
  std::wstring Show(const Password& value) override { return value.text; }
  void Setup() override {
    grid_.SetFlags(handle_, PropertyGridHost::kEdit);
    grid_.SetEditLimit(handle_, kPasswordLength);
    grid_.SetMasked(handle_, value_.isMasked);
  }
  void Update(const Password& value) override {
    grid_.SetMasked(handle_, value.isMasked);
    grid_.SetValueText(handle_, value.text);
  }
  Password Value(const std::wstring& text) override { return Password{text, true}; }
};

// A digital-ID file: a chosen name without ".p12" or ".pfx" (compared exactly) gets ".pfx".
class FileDialogRow : public TypedRow<FileDialog> {
 public:
  using TypedRow::TypedRow;

  void Button() override {
    if (!services_.askFile) return;
    const std::optional<std::wstring> chosen = services_.askFile(copy_);
    if (!chosen) return;
    std::wstring path = *chosen;
    EnsureDigitalIdExtension(path);
    CommitText(path);
  }

 protected:
  std::wstring Show(const FileDialog& value) override { return value.path; }
  void Setup() override {
    copy_ = value_;
    grid_.SetFlags(handle_, PropertyGridHost::kDialogButton);
    grid_.SetButtonEnabled(handle_, static_cast<bool>(services_.askFile));
  }
  FileDialog Value(const std::wstring& text) override { return FileDialog{false, text, {}, {}, {}}; }

 private:
  FileDialog copy_;
};

class FontListRow : public TypedRow<FontList> {
 public:
  using TypedRow::TypedRow;

 protected:
  std::wstring Show(const FontList& value) override { return value.name; }
  void Setup() override {
    grid_.SetFlags(handle_, PropertyGridHost::kDropDown);
    Entries entries;
    int current = -1;
    for (const auto& [name, id] : value_.fonts) {
      if (name == value_.name && current < 0) current = static_cast<int>(entries.size());
      entries.push_back({name, id});
    }
    grid_.SetEntries(handle_, entries);
    grid_.SetCurrentEntry(handle_, current);
  }
  FontList Value(const std::wstring& text) override { return FontList{{}, text, CurrentData(0)}; }
};

class IconDialogRow : public TypedRow<IconDialog> {
 public:
  using TypedRow::TypedRow;

  void Button() override {
    if (!services_.editIcon || !services_.editIcon(copy_)) return;
    CommitText(copy_.icon ? L"..." : L"");
  }

 protected:
  std::wstring Show(const IconDialog& value) override {
    copy_ = value;
    return value.icon ? L"..." : L"";
  }
  void Setup() override {
    grid_.SetFlags(handle_, PropertyGridHost::kDialogButton);
    grid_.SetButtonEnabled(handle_, static_cast<bool>(services_.editIcon));
  }
  IconDialog Value(const std::wstring&) override { return copy_; }

 private:
  IconDialog copy_;
};

// Shown truncated toward zero; the whole number goes back as a float.
class FloatRow : public TypedRow<float> {
 public:
  using TypedRow::TypedRow;

 protected:
  std::wstring Show(const float& value) override {
    const double whole = std::trunc(static_cast<double>(value));
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())) return L"0";
    return std::to_wstring(static_cast<int>(whole));
  }
  void Setup() override {
    grid_.SetFlags(handle_, PropertyGridHost::kEdit);
    grid_.SetSpinRange(handle_, 0, std::numeric_limits<int>::max());
  }
  float Value(const std::wstring& text) override { return static_cast<float>(NumberOf(text)); }
};

// The actions are shared with the owner: the editor changes them in place, the row commits in any
// case.
class EventDialogRow : public TypedRow<EventDialog> {
 public:
  using TypedRow::TypedRow;

  void Button() override {
    if (!services_.editEvents) return;
    services_.editEvents(copy_);
    CommitText(copy_.GetDisplayText());
    if (services_.refreshCommand) services_.refreshCommand(CommandId::kSetCalculationOrder);
  }

 protected:
  std::wstring Show(const EventDialog& value) override { return value.GetDisplayText(); }
  void Setup() override {
    copy_ = value_;
    grid_.SetFlags(handle_, PropertyGridHost::kDialogButton);
    grid_.SetButtonEnabled(handle_, static_cast<bool>(services_.editEvents));
  }
  void Update(const EventDialog&) override { grid_.SetValueText(handle_, copy_.GetDisplayText()); }
  EventDialog Value(const std::wstring&) override { return copy_; }

 private:
  EventDialog copy_;
};

// "YYYY-MM-DD", typed the same way; the time of day is kept.
class DateTimeRow : public TypedRow<DateTime> {
 public:
  using TypedRow::TypedRow;

  bool AfterEdit(const std::wstring& text) override { return Parse(text).has_value(); }

 protected:
  std::wstring Show(const DateTime& value) override {
    // Days from 1899-12-30 to 1970-01-01: 25569.
    const long long days = static_cast<long long>(std::floor(value.days)) - 25569;
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    wchar_t text[32];
    std::swprintf(text, 32, L"%04lld-%02lld-%02lld", year, month, day);
    return text;
  }
  void Setup() override { grid_.SetFlags(handle_, PropertyGridHost::kEdit); }
  DateTime Value(const std::wstring& text) override {
    const std::optional<long long> days = Parse(text);
    if (!days) return value_;
    return DateTime{static_cast<double>(*days + 25569) + (value_.days - std::floor(value_.days))};
  }

 private:
  static std::optional<long long> Parse(const std::wstring& text) {
    int year = 0, month = 0, day = 0;
    if (std::swscanf(text.c_str(), L"%d-%d-%d", &year, &month, &day) != 3 || month < 1 || month > 12 || day < 1 ||
        day > 31)
      return std::nullopt;
    const long long y = month <= 2 ? year - 1 : year;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
  }
};

// The standard stamp names; fixed English texts.
class StampSubtypeRow : public TypedRow<StampSubtype> {
 public:
  using TypedRow::TypedRow;

  bool AfterEdit(const std::wstring&) override { return grid_.GetCurrentEntry(handle_) >= 0; }

 protected:
  std::wstring Show(const StampSubtype& value) override {
    copy_ = value;
    return StandardStampName(value.subtype);
  }
  void Setup() override {
    grid_.SetFlags(handle_, PropertyGridHost::kDropDown);
    Fill();
  }
  void Update(const StampSubtype& value) override {
    grid_.SetValueText(handle_, Show(value));
    Fill();
  }
  StampSubtype Value(const std::wstring&) override {
    copy_.subtype = CurrentData(copy_.subtype);
    return copy_;
  }

 private:
  void Fill() {
    Entries entries;
    for (int i = 0; i < kStandardStampCount; ++i) entries.push_back({StandardStampName(i), i});
    grid_.SetEntries(handle_, entries);
    grid_.SetCurrentEntry(handle_, copy_.subtype);
  }

  StampSubtype copy_;
};

// Seven line styles, each drawn as a line: 0 solid, 1 to 6 dashed.
class BorderStyleRow : public TypedRow<std::shared_ptr<Core::BorderStyle>> {
 public:
  using TypedRow::TypedRow;

  bool AfterEdit(const std::wstring&) override {
    const int index = grid_.GetCurrentEntry(handle_);
    if (index < 0) return false;
    current_ = Core::BorderStyle::CreateForDashPattern(index);
    CommitText(L"");
    return false;
  }
  void DrawValue(Platform::Ui::DialogCanvas& canvas, const Math::RECT& rect) override {
    DrawStyleLine(canvas, rect, current_ ? current_->GetDashPatternId() : 0);
  }
  void DrawEntry(int entry, Platform::Ui::DialogCanvas& canvas, const Math::RECT& rect) override {
    DrawStyleLine(canvas, rect, entry);
  }

  // A black one-pixel line across the middle of `rect`, with the dash pattern of `index`.
  static void DrawStyleLine(Platform::Ui::DialogCanvas& canvas, const Math::RECT& rect, int index) {
    const int y = rect.top + (rect.bottom - rect.top) / 2;
    std::vector<float> pattern = index == 0 ? std::vector<float>() : Core::BorderStyle::GetDashPattern(index);
    if (pattern.size() % 2 == 1) pattern.insert(pattern.end(), pattern.begin(), pattern.end());
    if (pattern.empty() || std::all_of(pattern.begin(), pattern.end(), [](float f) { return f <= 0; })) {
      canvas.Fill(Math::RECT{rect.left, y, rect.right, y + 1}, 0x000000);
      return;
    }
    int x = rect.left;
    for (std::size_t i = 0; x < rect.right; i = (i + 1) % pattern.size()) {
      const int length = std::max(1, static_cast<int>(std::lround(pattern[i])));
      if (i % 2 == 0) canvas.Fill(Math::RECT{x, y, std::min<int>(x + length, rect.right), y + 1}, 0x000000);
      x += length;
    }
  }

 protected:
  std::wstring Show(const std::shared_ptr<Core::BorderStyle>& value) override {
    current_ = value;
    return L"";
  }
  void Setup() override {
    grid_.SetFlags(handle_, PropertyGridHost::kDropDown);
    grid_.SetOwnerDrawn(handle_, true);
    Entries entries;
    for (int i = 0; i < kBorderStyles; ++i) entries.push_back({L"", i});
    grid_.SetEntries(handle_, entries);
    grid_.SetCurrentEntry(handle_, current_ ? current_->GetDashPatternId() : 0);
  }
  void Update(const std::shared_ptr<Core::BorderStyle>& value) override {
    current_ = value;
    grid_.SetCurrentEntry(handle_, current_ ? current_->GetDashPatternId() : 0);
  }
  std::shared_ptr<Core::BorderStyle> Value(const std::wstring&) override { return current_; }

 private:
  std::shared_ptr<Core::BorderStyle> current_;
};

// A number where 0 shows the automatic text.
class NumberWithAutoRow : public TypedRow<NumberWithAuto> {
 public:
  using TypedRow::TypedRow;

 protected:
  std::wstring Show(const NumberWithAuto& value) override {
    return value.value == 0 ? Text(L"IDS_PROPERTIES_PANE_AUTO") : std::to_wstring(value.value);
  }
  void Setup() override {
    grid_.SetFlags(handle_, PropertyGridHost::kEdit);
    grid_.SetEditLimit(handle_, kNumberLength);
    grid_.SetSpinRange(handle_, 0, kNumberHigh);
  }
  NumberWithAuto Value(const std::wstring& text) override { return NumberWithAuto{NumberOf(text)}; }
};

template <typename Row, typename T>
std::unique_ptr<PropertyRow> Make(PropertyGridHost& grid, const std::shared_ptr<BaseProperty>& property,
                                  const PropertyRowServices& services) {
  auto typed = std::dynamic_pointer_cast<Property<T>>(property);
  if (!typed) return nullptr;
  return std::make_unique<Row>(grid, std::move(typed), services);
}

}  // namespace

std::unique_ptr<PropertyRow> CreatePropertyRow(PropertyGridHost& grid, int category,
                                               const std::shared_ptr<BaseProperty>& property,
                                               const PropertyRowServices& services) {
  if (!property) return nullptr;
  std::unique_ptr<PropertyRow> row;
  switch (property->GetType()) {
    case PropertyType::Int: row = Make<NumberRow, int>(grid, property, services); break;
    case PropertyType::Bool: row = Make<BoolRow, bool>(grid, property, services); break;
    case PropertyType::Color: row = Make<ColorRow, unsigned long>(grid, property, services); break;
    case PropertyType::String: row = Make<StringRow, std::wstring>(grid, property, services); break;
    case PropertyType::EnumList: row = Make<EnumListRow, EnumList>(grid, property, services); break;
    case PropertyType::StringList: row = Make<StringListRow, StringList>(grid, property, services); break;
    case PropertyType::StringPairList: row = Make<StringPairListRow, StringPairList>(grid, property, services); break;
    case PropertyType::Certificate:
      row = Make<CertificateRow, std::shared_ptr<Core::SignatureCertificate>>(grid, property, services);
      break;
    case PropertyType::Password: row = Make<PasswordRow, Password>(grid, property, services); break;
    case PropertyType::FileDialog: row = Make<FileDialogRow, FileDialog>(grid, property, services); break;
    case PropertyType::FontList: row = Make<FontListRow, FontList>(grid, property, services); break;
    case PropertyType::IconDialog: row = Make<IconDialogRow, IconDialog>(grid, property, services); break;
    case PropertyType::Float: row = Make<FloatRow, float>(grid, property, services); break;
    case PropertyType::EventDialog: row = Make<EventDialogRow, EventDialog>(grid, property, services); break;
    case PropertyType::DateTime: row = Make<DateTimeRow, DateTime>(grid, property, services); break;
    case PropertyType::StampSubtype: row = Make<StampSubtypeRow, StampSubtype>(grid, property, services); break;
    case PropertyType::BorderStyle:
      row = Make<BorderStyleRow, std::shared_ptr<Core::BorderStyle>>(grid, property, services);
      break;
    case PropertyType::NumberWithAuto: row = Make<NumberWithAutoRow, NumberWithAuto>(grid, property, services); break;
  }
  if (row) row->Build(category);
  return row;
}

}  // namespace Controls
