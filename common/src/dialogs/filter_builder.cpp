#include "common/dialogs/filter_builder.h"

#include <cwctype>

#include "common/installer/installed_products.h"

namespace Common {

namespace {

bool AnyNewer(int app, const ProductDatabase& db) {
  return IsOfficeAppInstalled(app, Office2007, db) || IsOfficeAppInstalled(app, Office2010, db);
}

std::vector<std::wstring> ExtensionsOf(unsigned kind, const ProductDatabase& db) {
  auto dotted = [](std::vector<std::wstring> list) {
    for (std::wstring& extension : list) extension.insert(0, 1, L'.');
    return list;
  };
  switch (kind) {
    case FilterBuilder::Pdf:
    case FilterBuilder::PdfOptimized: return {L".pdf"};
    case FilterBuilder::Word: return dotted(GetWordExtensions(db));
    case FilterBuilder::Excel: return dotted(GetExcelExtensions(db));
    case FilterBuilder::Png: return {L".png"};
    case FilterBuilder::Jpeg: return {L".jpg", L".jpeg"};
    case FilterBuilder::Gif: return {L".gif"};
    case FilterBuilder::Bitmap: return {L".bmp"};
    case FilterBuilder::Text: return {L".txt"};
    case FilterBuilder::Wwf: return {L".wwf"};
    case FilterBuilder::ComicBook: return {L".cbr", L".cbz"};
    case FilterBuilder::AllFiles: return {L"*.*"};
    default: return {};
  }
}

// The extension of the name's last path component, from its last dot; empty without a dot.
std::wstring ExtensionOf(const std::wstring& name) {
  const std::size_t slash = name.rfind(L'/');
  const std::size_t componentStart = slash == std::wstring::npos ? 0 : slash + 1;
  const std::size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos || dot < componentStart) return {};
  return name.substr(dot);
}

}  // namespace

std::wstring FilterBuilder::ExtensionToFilterMap::SelectExtensionFromExtensionListPolicy::Select(
    const std::vector<Entry>& entries) const {
  return entries.empty() ? std::wstring() : entries.front().extension;
}

FilterBuilder::ExtensionToFilterMap::ExtensionToFilterMap(const DescriptionMap& descriptions,
                                                          const ProductDatabase& db) {
  for (const auto& [kind, text] : descriptions) {
    for (std::wstring& extension : ExtensionsOf(kind, db)) byKind_[kind].push_back({std::move(extension), kind});
  }
}

const std::vector<FilterBuilder::ExtensionToFilterMap::Entry>& FilterBuilder::ExtensionToFilterMap::EntriesOf(
    unsigned kind) const {
  static const std::vector<Entry> none;
  auto it = byKind_.find(kind);
  return it == byKind_.end() ? none : it->second;
}

bool FilterBuilder::ExtensionToFilterMap::Contains(unsigned kind, const std::wstring& extension) const {
  for (const Entry& entry : EntriesOf(kind))
    if (entry.extension == extension) return true;
  return false;
}

std::wstring FilterBuilder::PatternOf(unsigned bit, bool forSave, const ProductDatabase& db) {
  switch (bit) {
    case Pdf:
    case PdfOptimized: return L"*.pdf";
    case Word:
      if (AnyNewer(OfficeWord, db)) return L"*.docx;*.doc";
      if (IsOfficeAppInstalled(OfficeWord, Office2003, db)) return L"*.doc";
      return forSave ? L"*.docx" : L"";
    case Excel:
      if (AnyNewer(OfficeExcel, db)) return L"*.xlsx;*.xls";
      if (IsOfficeAppInstalled(OfficeExcel, Office2003, db)) return L"*.xls";
      return forSave ? L"*.xml" : L"";
    case PowerPoint:
      if (AnyNewer(OfficePowerPoint, db)) return L"*.ppt;*.pptx";
      if (IsOfficeAppInstalled(OfficePowerPoint, Office2003, db)) return L"*.ppt";
      return L"";
    case Png: return L"*.png";
    case Jpeg: return L"*.jpg;*.jpeg";
    case Gif: return L"*.gif";
    case Bitmap: return L"*.bmp";
    case Tiff: return L"*.tif;*.tiff";
    case Text: return L"*.txt";
    case Wwf: return L"*.wwf";
    case ComicBook: return L"*.cbr;*.cbz";
    case AllFiles: return L"*.*";
    case NoExtension: return forSave ? L"*." : L"";
    default: return L"";
  }
}

std::vector<wchar_t> FilterBuilder::Build(const DescriptionMap& descriptions, bool forSave, const ProductDatabase& db) {
  unsigned all = 0;
  for (const auto& entry : descriptions) all |= entry.first;
  std::vector<wchar_t> list;
  for (const auto& [mask, text] : descriptions) {
    list.insert(list.end(), text.begin(), text.end());
    list.push_back(L'\0');
    unsigned left = mask == 0 ? all : mask;
    std::wstring patterns;
    for (unsigned bit = 1; bit <= NoExtension && left != 0; bit <<= 1) {
      if (!(left & bit)) continue;
      left &= ~bit;
      const std::wstring pattern = PatternOf(bit, forSave, db);
      if (pattern.empty()) continue;
      if (!patterns.empty()) patterns += L';';
      patterns += pattern;
    }
    list.insert(list.end(), patterns.begin(), patterns.end());
    list.push_back(L'\0');
  }
  if (!list.empty()) list.push_back(L'\0');
  return list;
}

bool FilterBuilder::BuildFilterSpecs(const DescriptionMap& descriptions, std::list<std::wstring>& strings,
                                     std::vector<FilterSpec>& specs, const ProductDatabase& db) {
  if (descriptions.empty() || !strings.empty() || !specs.empty()) return false;
  const std::vector<wchar_t> list = Build(descriptions, false, db);
  std::vector<std::wstring> parts(1);
  for (wchar_t c : list) {
    if (c == L'\0')
      parts.emplace_back();
    else
      parts.back().push_back(c);
  }
  // The final NUL ends the list: the text after it is the empty last part.
  parts.pop_back();
  if (parts.size() % 2 != 0) parts.pop_back();
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    const std::wstring& name = strings.emplace_back(std::move(parts[i]));
    const std::wstring& pattern = strings.emplace_back(std::move(parts[i + 1]));
    specs.push_back({name.c_str(), pattern.c_str()});
  }
  return !specs.empty();
}

void FilterBuilder::ApplyExtension(std::wstring& name, unsigned kind, const DescriptionMap& descriptions,
                                   const ProductDatabase& db) {
  if (kind == NoExtension || kind == AllFiles || name.empty()) return;
  // A trailing dot would leave the name with an empty extension before the appended one.
  const std::size_t componentStart = name.rfind(L'/') == std::wstring::npos ? 0 : name.rfind(L'/') + 1;
  std::size_t keep = name.size();
  while (keep > componentStart && name[keep - 1] == L'.') --keep;
  if (keep > componentStart) name.resize(keep);

  const ExtensionToFilterMap map(descriptions, db);
  const ExtensionToFilterMap::SelectExtensionFromExtensionListPolicy policy;
  const auto& entries = map.EntriesOf(kind);
  std::wstring extension = ExtensionOf(name);
  if (!extension.empty() && !entries.empty()) {
    for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    if (!map.Contains(kind, extension)) name += policy.Select(entries);
    return;
  }
  name += policy.Select(entries.empty() ? map.EntriesOf(Pdf) : entries);
}

}  // namespace Common
