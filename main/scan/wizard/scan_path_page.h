#pragma once
// What the wizard's two path pages share: the chosen path shown in a static text, or the
// placeholder text while none is chosen; a change tells the wizard, which enables Next.

#include <functional>
#include <string>

namespace Scanner {

class ScanPathPage {
 public:
  explicit ScanPathPage(std::wstring placeholder) : placeholder_(std::move(placeholder)), shownPath(placeholder_) {}

  void SetPath(const std::wstring& path) {
    if (path.empty())
      shownPath = placeholder_;
    else if (path != placeholder_)
      shownPath = path;
    if (pathChanged) pathChanged();
  }
  bool HasPath() const { return shownPath != placeholder_; }
  const std::wstring& Placeholder() const { return placeholder_; }

  // Set by the wizard: its re-check of the page.
  std::function<void()> pathChanged;

 private:
  std::wstring placeholder_;

 public:
  std::wstring shownPath;
};

}  // namespace Scanner
