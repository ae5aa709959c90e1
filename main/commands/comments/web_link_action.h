#pragma once
// The commands that open a web page of the settings' link table in the user's browser: support
// (2409), feedback (2727) and online help (2624, only with a main frame). Without a stored address
// support and help open the product's own pages; only web and mail addresses are opened, and a
// command whose address is missing or of another kind is disabled.

#include <optional>
#include <string>

#include "common/settings/settings_values.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class WebLinkAction : public CommandAction {
 public:
  WebLinkAction(Common::Settings::LinkKind kind, bool needsFrame) : kind_(kind), needsFrame_(needsFrame) {}

  // The address to open; none when it is missing or no web or mail address.
  std::optional<std::wstring> Address() const;
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;

 private:
  Common::Settings::LinkKind kind_;
  bool needsFrame_;
};

class SupportAction : public WebLinkAction {
 public:
  SupportAction() : WebLinkAction(Common::Settings::LinkKind::Support, false) {}
};

class BetaFeedBackAction : public WebLinkAction {
 public:
  BetaFeedBackAction() : WebLinkAction(Common::Settings::LinkKind::Feedback, false) {}
};

class OnlineHelpAction : public WebLinkAction {
 public:
  OnlineHelpAction() : WebLinkAction(Common::Settings::LinkKind::OnlineHelp, true) {}
};

}  // namespace Commands
