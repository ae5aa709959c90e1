#include "main/convert/font_repository.h"

#include <cwctype>

#include "common/text_conversion.h"
#include "core/fonts/system/system_font_table.h"

namespace Converter {

namespace {

const wchar_t kSerifFallback[] = L"Times New Roman";
const wchar_t kSansFallback[] = L"Arial";

// Six capitals and a plus sign before at least one more character.
bool HasSubsetTag(const std::wstring& name) {
  if (name.size() < 8 || name[6] != L'+') return false;
  for (int i = 0; i < 6; ++i) {
    if (name[i] < L'A' || name[i] > L'Z') return false;
  }
  return true;
}

// Family names that say they are serif faces: embedded fonts often leave the descriptor's serif
// flag clear (TeX's fonts do), and a sans fallback then sets the text far wider than the page did.
bool NamesSerifFamily(const std::wstring& name) {
  std::wstring lower;
  for (const wchar_t c : name) lower += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  for (const wchar_t* sans : {L"sans", L"grotesk", L"gothic"}) {
    if (lower.find(sans) != std::wstring::npos) return false;
  }
  for (const wchar_t* serif : {L"times", L"roman", L"romno", L"serif", L"georgia", L"garamond", L"palatino", L"bookman",
                               L"century", L"cambria", L"antiqua", L"minion"}) {
    if (lower.find(serif) != std::wstring::npos) return true;
  }
  // Computer Modern Roman: CMR10, CMR12 ...
  return lower.size() > 3 && lower.compare(0, 3, L"cmr") == 0 && std::iswdigit(static_cast<wint_t>(lower[3]));
}

}  // namespace

FontRepository::FontRepository(const std::set<std::wstring>& installed, const Core::SystemFontTable* fonts)
    : fonts_(fonts) {
  for (const std::wstring& name : installed) installed_.emplace(NormalizeName(name), name);
}

std::wstring FontRepository::NormalizeName(const std::wstring& name) {
  std::wstring out;
  out.reserve(name.size());
  for (const wchar_t c : name) {
    if (!std::iswpunct(static_cast<wint_t>(c)) && !std::iswspace(static_cast<wint_t>(c))) out += c;
  }
  return out;
}

std::wstring FontRepository::FindInstalled(const std::wstring& normalised) const {
  if (normalised.empty()) return {};
  if (const auto found = installed_.find(normalised); found != installed_.end()) return found->second;
  for (const auto& [key, family] : installed_) {
    if (key.find(normalised) != std::wstring::npos) return family;
  }
  return {};
}

std::wstring FontRepository::GetOutputFontName(const std::wstring& fontName, bool serif, bool documentFont) const {
  const std::wstring name = HasSubsetTag(fontName) ? fontName.substr(7) : fontName;
  const std::wstring fallback = serif || NamesSerifFamily(name) ? kSerifFallback : kSansFallback;
  // An embedded symbol font has its own encoding, which no installed Symbol shares.
  if (documentFont && name.find(L"Symbol") != std::wstring::npos) return fallback;
  std::wstring result = FindInstalled(NormalizeName(name));
  if (result.empty()) {
    // "Family,Style" and "Family-Style": the family alone.
    const std::size_t split = name.find_first_of(L",-");
    if (split != std::wstring::npos && split > 0) result = FindInstalled(NormalizeName(name.substr(0, split)));
  }
  return result.empty() ? fallback : result;
}

std::shared_ptr<FontRepository> BuildFontNameMap(const Core::SystemFontTable& fonts) {
  std::set<std::wstring> names;
  for (const Core::SystemFontInfo& entry : fonts.GetFonts().Entries()) {
    if (!entry.FamilyName.empty()) names.insert(Common::Utf8ToWide(entry.FamilyName));
  }
  return std::make_shared<FontRepository>(names, &fonts);
}

std::shared_ptr<FontRepository> BuildFontNameMap() { return BuildFontNameMap(Core::InstalledFonts()); }

}  // namespace Converter
