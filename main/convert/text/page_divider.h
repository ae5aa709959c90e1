#pragma once
// What the plain-text output writes after each page: nothing, line breaks, a rule as long as the
// page's longest line, the page number in one of several forms, or a text of the user's own. The
// built-in ones are offered by their display names, which are fixed texts (not translated).

#include <memory>
#include <string>
#include <vector>

namespace Converter::TxtConverter {

class PageDivider {
 public:
  explicit PageDivider(std::wstring displayName) : name(std::move(displayName)) {}
  virtual ~PageDivider() = default;
  // `pageNumber` is 1-based in the document, `pageCount` the document's, `maxLineLength` the
  // longest line written for the page in characters.
  virtual std::wstring GetText(int pageNumber, int pageCount, int maxLineLength) const = 0;

  const std::wstring name;
};

using PageDividerPtr = std::shared_ptr<PageDivider>;

// Writes nothing; not in the list.
class EmptyDivider : public PageDivider {
 public:
  EmptyDivider() : PageDivider(L"") {}
  std::wstring GetText(int, int, int) const override { return {}; }
};

// The user's text and a line break; not in the list.
class CustomDivider : public PageDivider {
 public:
  explicit CustomDivider(std::wstring text) : PageDivider(std::move(text)) {}
  std::wstring GetText(int, int, int) const override { return name + L"\r\n"; }
};

// The ten built-in dividers in list order: line break, double line break, slashes, minus signs,
// "1, 2, 3...", "-1-, -2-, -3-", "1 of n", "1/n", "Page 1", "Page 1 of n".
std::vector<PageDividerPtr> CreatePageDividers();

// The first listed divider named exactly `text` (case and all), else a new custom divider of it.
PageDividerPtr FindOrCreateDivider(const std::vector<PageDividerPtr>& list, const std::wstring& text);

}  // namespace Converter::TxtConverter
