#include "main/convert/text/page_divider.h"

#include <functional>

namespace Converter::TxtConverter {

namespace {

using DividerText = std::function<std::wstring(int pageNumber, int pageCount, int maxLineLength)>;

// A built-in divider: a display name and the text it writes.
class BuiltInDivider : public PageDivider {
 public:
  BuiltInDivider(std::wstring displayName, DividerText text)
      : PageDivider(std::move(displayName)), text_(std::move(text)) {}
  std::wstring GetText(int pageNumber, int pageCount, int maxLineLength) const override {
    return text_(pageNumber, pageCount, maxLineLength);
  }

 private:
  DividerText text_;
};

// A rule as long as the page's longest line; 100 characters for a page without text.
std::wstring Rule(wchar_t c, int maxLineLength) {
  return std::wstring(static_cast<std::size_t>(maxLineLength > 0 ? maxLineLength : 100), c) + L"\r\n";
}

std::wstring N(int value) { return std::to_wstring(value); }

}  // namespace

std::vector<PageDividerPtr> CreatePageDividers() {
  const auto make = [](std::wstring name, DividerText text) {
    return std::make_shared<BuiltInDivider>(std::move(name), std::move(text));
  };
  return {
      make(L"Line break", [](int, int, int) { return std::wstring(L"\r\n"); }),
      make(L"Double line break", [](int, int, int) { return std::wstring(L"\r\n\r\n"); }),
      make(std::wstring(20, L'/'), [](int, int, int length) { return Rule(L'/', length); }),
      make(std::wstring(20, L'-'), [](int, int, int length) { return Rule(L'-', length); }),
      make(L"1, 2, 3...", [](int number, int, int) { return N(number) + L"\r\n"; }),
      make(L"-1-, -2-, -3-", [](int number, int, int) { return L"-" + N(number) + L"-\r\n"; }),
      make(L"1 of n", [](int number, int count, int) { return N(number) + L" of " + N(count) + L"\r\n"; }),
      make(L"1/n", [](int number, int count, int) { return N(number) + L"/" + N(count) + L"\r\n"; }),
      make(L"Page 1", [](int number, int, int) { return L"Page " + N(number) + L"\r\n"; }),
      make(L"Page 1 of n",
           [](int number, int count, int) { return L"Page " + N(number) + L" of " + N(count) + L"\r\n"; }),
  };
}

PageDividerPtr FindOrCreateDivider(const std::vector<PageDividerPtr>& list, const std::wstring& text) {
  for (const PageDividerPtr& divider : list) {
    if (divider && divider->name == text) return divider;
  }
  return std::make_shared<CustomDivider>(text);
}

}  // namespace Converter::TxtConverter
