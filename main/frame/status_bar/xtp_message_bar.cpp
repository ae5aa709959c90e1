/*
 * Links a message window to a command: state calls show, hide or enable the window, and its close
 * callback goes back to the command. The text comes from a localized string at construction and on
 * each language change, or from a refresh carrying a string. The window belongs to someone else,
 * so its callback must be withdrawn when this control goes.
 */
#include "main/frame/status_bar/xtp_message_bar.h"

#include "common/localization/localization_manager.h"
#include "main/command/actions/action.h"
#include "main/command/actions/action_params.h"
#include "main/command/actions/cstring.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/view_tools_port.h"
#include "platform/ui/message_bar_window.h"

namespace Frame {

XTPMessageBar::XTPMessageBar(std::shared_ptr<Command::Action> action, Platform::Ui::MessageBarWindow& window,
                             int textId)
    : Command::ActionControl(std::move(action)), window_(window), textId_(textId) {
  Common::LocalizationManager& localization = Common::LocalizationManager::Instance();
  window_.SetCloseTooltip(localization.GetString(L"IDS_CLOSE"));
  SetMessageFromText();
  // The scoped connection ends with this object, so the captured pointer is not called after that.
  languageListener_ = localization.ConnectLanguageChanged([this] {
    window_.SetCloseTooltip(Common::LocalizationManager::Instance().GetString(L"IDS_CLOSE"));
    SetMessageFromText();
  });
  window_.onClose = [this] { OnClose(); };
  // The bar starts hidden before attaching, so a Show made while attaching is not undone.
  window_.Hide();
  Attach();
}

// The window outlives this control, and its callback would otherwise keep a dangling pointer.
XTPMessageBar::~XTPMessageBar() { window_.onClose = nullptr; }

void XTPMessageBar::SetMessageFromText() {
  // An id of 0 leaves the message alone; otherwise a language change also replaces a text set by
  // Refresh.
  if (textId_) window_.SetMessage(Common::LocalizationManager::Instance().GetStringById(textId_));
}

void XTPMessageBar::Enable() { window_.SetBarEnabled(true); }

void XTPMessageBar::Disable() { window_.SetBarEnabled(false); }

void XTPMessageBar::Show() { window_.Show(); }

void XTPMessageBar::Hide() { window_.Hide(); }

void XTPMessageBar::Refresh(const Command::ActionParams& params) {
  if (const auto* text = Command::AsParams<Command::CString>(params)) window_.SetMessage(text->value);
}

void XTPMessageBar::OnClose() {
  const std::shared_ptr<Command::Action>& action = GetAction();
  // Without an action, or with one already invisible, closing changes nothing, not even the view's
  // warning.
  if (!action || !action->IsVisible()) return;
  // With no active view the command is still hidden.
  if (Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>()) view->SetMessageBarShown(false);
  action->SetVisible(false);
}

}  // namespace Frame
