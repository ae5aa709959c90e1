#include "common/installer/installed_products.h"

#include <span>
#include <string_view>

namespace Common {

namespace {

constexpr int AppCount = 5;
constexpr int GenerationCount = 3;

// Product identifiers of the stand-alone applications, by application and generation.
constexpr const wchar_t* StandAloneIds[AppCount][GenerationCount] = {
    {L"1A", L"001A", L"001A"}, {L"1B", L"001B", L"001B"}, {L"16", L"0016", L"0016"},
    {L"18", L"0018", L"0018"}, {L"19", L"0019", L"0019"},
};

// The feature that carries each application inside a package of several.
constexpr const wchar_t* AppFeatures[AppCount] = {L"OUTLOOKFiles", L"WORDFiles", L"EXCELFiles", L"PPTFiles",
                                                  L"PubPrimary"};

constexpr std::wstring_view Packages2003[] = {L"11", L"12", L"13", L"CA", L"E3"};
constexpr std::wstring_view Packages2007[] = {L"0011", L"0012", L"0013", L"0014", L"0020", L"002E",
                                              L"002F", L"0030", L"0031", L"0033", L"0035"};
constexpr std::wstring_view Packages2010[] = {L"0011", L"0012", L"0013", L"0014", L"002F"};

constexpr std::wstring_view Fixed2003 = L"-6000-11D3-8CFE-0150048383C9";
constexpr std::wstring_view FixedNewer = L"000000FF1CE";

bool EqualAt(std::wstring_view code, std::size_t position, std::wstring_view pattern) {
  return code.size() >= position + pattern.size() && code.substr(position, pattern.size()) == pattern;
}

// The product identifier of an Office product code of `generation`; empty when the code is not of
// that generation's layout.
std::wstring_view OfficeIdentifier(std::wstring_view code, int generation) {
  switch (generation) {
    case Office2003: return EqualAt(code, 9, Fixed2003) ? code.substr(3, 2) : std::wstring_view();
    case Office2007:
    case Office2010:
      if (!EqualAt(code, 26, FixedNewer) || !EqualAt(code, 3, generation == Office2007 ? L"12" : L"14")) return {};
      return code.substr(10, 4);
    default: return {};
  }
}

// Calls `visit` with each product code until it answers true; the result is that answer.
template <typename Visit>
bool AnyProduct(const ProductDatabase& db, Visit visit) {
  for (std::size_t index = 0;; ++index) {
    std::optional<std::wstring> code = db.ProductCode(index);
    if (!code) return false;
    if (visit(*code)) return true;
  }
}

std::optional<std::wstring> FindProduct(const std::wstring& productName, const ProductDatabase& db) {
  std::optional<std::wstring> found;
  AnyProduct(db, [&](const std::wstring& code) {
    if (db.Property(code, L"ProductName") != productName) return false;
    found = code;
    return true;
  });
  return found;
}

bool WordNewer(const ProductDatabase& db) {
  return IsOfficeAppInstalled(OfficeWord, Office2007, db) || IsOfficeAppInstalled(OfficeWord, Office2010, db);
}

bool ExcelNewer(const ProductDatabase& db) {
  return IsOfficeAppInstalled(OfficeExcel, Office2007, db) || IsOfficeAppInstalled(OfficeExcel, Office2010, db);
}

}  // namespace

std::wstring GetMsiProductName(const std::wstring& productCode, const ProductDatabase& db) {
  return db.Property(productCode, L"ProductName");
}

bool IsMsiProductInstalled(const std::wstring& productName, const ProductDatabase& db) {
  return FindProduct(productName, db).has_value();
}

std::wstring GetMsiProductInstallLocation(const std::wstring& productName, const ProductDatabase& db) {
  return GetMsiProductProperty(productName, L"InstallLocation", db);
}

std::wstring GetMsiProductProperty(const std::wstring& productName, const std::wstring& property,
                                   const ProductDatabase& db) {
  std::optional<std::wstring> code = FindProduct(productName, db);
  return code ? db.Property(*code, property) : std::wstring();
}

bool GetMsiProductVersion(const std::wstring& productName, ProductVersion& version, const ProductDatabase& db) {
  std::optional<std::wstring> code = FindProduct(productName, db);
  if (!code) return false;
  const std::wstring text = db.Property(*code, L"VersionString");
  return !text.empty() && ParseVersionString(text, version);
}

bool ParseVersionString(const std::wstring& text, ProductVersion& version) {
  if (text.empty()) return false;
  version = {0, 0, 0, 0};
  std::size_t start = 0;
  for (std::size_t part = 0;; ++part) {
    const std::size_t dot = text.find(L'.', start);
    const std::wstring_view piece =
        std::wstring_view(text).substr(start, dot == std::wstring::npos ? dot : dot - start);
    if (part >= version.size() || piece.empty()) return false;
    std::uint64_t value = 0;
    for (wchar_t c : piece) {
      if (c < L'0' || c > L'9') return false;
      value = value * 10 + static_cast<std::uint64_t>(c - L'0');
      if (value > 0xFFFFFFFFu) return false;
    }
    version[part] = static_cast<std::uint32_t>(value);
    if (dot == std::wstring::npos) return true;
    start = dot + 1;
  }
}

bool IsOfficeAppInstalled(int app, int generation, const ProductDatabase& db) {
  if (app < 0 || app >= AppCount || generation < 0 || generation >= GenerationCount) return false;
  const std::wstring_view standAlone = StandAloneIds[app][generation];
  std::span<const std::wstring_view> packages =
      generation == Office2003   ? std::span<const std::wstring_view>(Packages2003)
      : generation == Office2007 ? std::span<const std::wstring_view>(Packages2007)
                                 : std::span<const std::wstring_view>(Packages2010);
  return AnyProduct(db, [&](const std::wstring& code) {
    const std::wstring_view id = OfficeIdentifier(code, generation);
    if (id.empty()) return false;
    if (id == standAlone) return true;
    for (std::wstring_view package : packages) {
      if (package != id) continue;
      const int state = db.FeatureState(code, AppFeatures[app]);
      if (state == ProductDatabase::FeatureLocal || state == ProductDatabase::FeatureSource) return true;
    }
    return false;
  });
}

bool IsOfficeAppInstalledAnyGeneration(int app, const ProductDatabase& db) {
  return IsOfficeAppInstalled(app, Office2003, db) || IsOfficeAppInstalled(app, Office2007, db) ||
         IsOfficeAppInstalled(app, Office2010, db);
}

bool IsOfficeCompatibilityPackInstalled(const ProductDatabase& db) {
  return AnyProduct(db,
                    [&](const std::wstring& code) { return OfficeIdentifier(code, Office2007) == Packages2007[4]; });
}

std::wstring GetDefaultWordExtension(const ProductDatabase& db) {
  if (WordNewer(db) || !IsOfficeAppInstalled(OfficeWord, Office2003, db)) return L"docx";
  return L"doc";
}

std::vector<std::wstring> GetWordExtensions(const ProductDatabase& db) {
  if (WordNewer(db)) return {L"docx", L"doc"};
  if (IsOfficeAppInstalled(OfficeWord, Office2003, db)) return {L"doc"};
  return {L"docx"};
}

std::wstring GetDefaultExcelExtension(const ProductDatabase& db) {
  if (ExcelNewer(db)) return L"xlsx";
  if (IsOfficeAppInstalled(OfficeExcel, Office2003, db)) return L"xls";
  return L"xml";
}

std::vector<std::wstring> GetExcelExtensions(const ProductDatabase& db) {
  if (ExcelNewer(db)) return {L"xlsx", L"xls"};
  if (IsOfficeAppInstalled(OfficeExcel, Office2003, db)) return {L"xls"};
  return {L"xml"};
}

}  // namespace Common
