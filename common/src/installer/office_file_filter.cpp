#include "common/installer/office_file_filter.h"

#include "common/installer/installed_products.h"

namespace Common::OfficeFileFilter {

namespace {

std::wstring MakeFilter(const std::wstring& description, const std::vector<std::wstring>& extensions) {
  std::wstring shown, patterns;
  for (const std::wstring& extension : extensions) {
    shown += (shown.empty() ? L"*." : L", *.") + extension;
    patterns += (patterns.empty() ? L"*." : L";*.") + extension;
  }
  return description + L" (" + shown + L")|" + patterns + L"||";
}

}  // namespace

std::wstring GetWordFilter(const ProductDatabase& db) { return MakeFilter(L"MS Word Files", GetWordExtensions(db)); }

std::wstring GetExcelFilter(const ProductDatabase& db) { return MakeFilter(L"MS Excel Files", GetExcelExtensions(db)); }

std::vector<std::pair<std::wstring, std::wstring>> SplitFilter(const std::wstring& filter) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  for (std::size_t bar = filter.find(L'|'); bar != std::wstring::npos; bar = filter.find(L'|', start)) {
    parts.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<std::pair<std::wstring, std::wstring>> pairs;
  for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) pairs.emplace_back(parts[i], parts[i + 1]);
  return pairs;
}

}  // namespace Common::OfficeFileFilter
