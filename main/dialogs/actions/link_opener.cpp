#include "main/dialogs/actions/link_opener.h"

#include <cwctype>
#include <filesystem>
#include <optional>
#include <thread>

#include "common/product_name.h"
#include "common/text_conversion.h"
#include "platform/child_process.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/modal.h"

namespace Message {

namespace {

// Says where the page is when no program of the desktop opened it.
void TellLinkNotOpened(const std::wstring& target) {
  Platform::Ui::MessageBoxRequest request;
  request.caption = Common::kProductNameW;
  request.text = L"No web browser or mail program could be opened. The address is:\n" + target;
  Platform::Ui::Modal::MessageBox(request);
}

void OpenOnDesktop(const std::wstring& target) {
  const std::optional<std::filesystem::path> opener = Platform::FindProgram("xdg-open");
  if (!opener) {
    TellLinkNotOpened(target);
    return;
  }
  // The desktop's opener answers once the browser started (or, for some, ended): it is awaited
  // away from the GUI thread, and a failure is told there.
  std::thread([program = *opener, target] {
    const Platform::ProgramResult run = Platform::RunProgram(program, {Common::WideToUtf8(target)});
    if (run.error == Platform::Error::Success && run.exitStatus == 0) return;
    Platform::Ui::GuiThread::Post([target] { TellLinkNotOpened(target); });
  }).detach();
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
