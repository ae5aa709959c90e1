#include "main/dialogs/actions/link_opener.h"

#include <cwctype>
#include <exception>

#include "common/shell_open.h"
#include "common/text_conversion.h"
#include "platform/wide_path.h"

namespace Message {

namespace {

void OpenOnDesktop(const std::wstring& target) {
  try {
    Common::ShellOpen(Platform::ToPath(target));
  } catch (const std::exception&) {
    // As the desktop's own links do: a target that cannot be opened leaves the box as it was.
  }
}

LinkOpener& CurrentOpener() {
  static LinkOpener opener = OpenOnDesktop;
  return opener;
}

bool StartsWithNoCase(const std::wstring& text, std::wstring_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::towlower(static_cast<wint_t>(text[i])) != static_cast<wint_t>(prefix[i])) return false;
  }
  return true;
}

}  // namespace

bool IsOpenableLink(const std::wstring& target) {
  return StartsWithNoCase(target, L"http://") || StartsWithNoCase(target, L"https://") ||
         StartsWithNoCase(target, L"mailto:");
}

LinkOpener SetLinkOpener(LinkOpener opener) {
  LinkOpener previous = std::move(CurrentOpener());
  CurrentOpener() = opener ? std::move(opener) : LinkOpener(OpenOnDesktop);
  return previous;
}

bool OpenLink(const std::wstring& target) {
  if (!IsOpenableLink(target)) return false;
  CurrentOpener()(target);
  return true;
}

}  // namespace Message
