#include "main/commands/comments/web_link_action.h"

#include "common/web/web_links.h"
#include "main/command/actions/frame_accessors.h"
#include "main/dialogs/actions/link_opener.h"

namespace Commands {

std::optional<std::wstring> WebLinkAction::Address() const {
  std::optional<std::wstring> address = Common::Settings::ReadLinkOverride(kind_);
  // Without a stored address the support and help pages are the product's own (feedback has none).
  if (!address && (kind_ == Common::Settings::LinkKind::Support || kind_ == Common::Settings::LinkKind::OnlineHelp)) {
    address = WebLinks::GetLink(static_cast<int>(kind_));
  }
  if (!address || !Message::IsOpenableLink(*address)) return std::nullopt;
  return address;
}

void WebLinkAction::Execute(const Command::ActionParams&) {
  // A failure to start the browser is the desktop's to report.
  if (const std::optional<std::wstring> address = Address()) Message::OpenLink(*address);
}

void WebLinkAction::Update(const Command::ActionParams&) {
  SetEnabled(Address().has_value() && (!needsFrame_ || Command::HasMainFrame()));
}

}  // namespace Commands
