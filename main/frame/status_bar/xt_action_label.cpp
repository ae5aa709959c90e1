/*
 * Fills a pane chosen after construction with text from the action's refreshes, resizing it each
 * time.
 */
#include "main/frame/status_bar/xt_action_label.h"

#include <utility>

#include "main/command/actions/action_params.h"
#include "main/command/actions/cstring.h"

namespace Frame {

XTActionLabel::XTActionLabel(std::shared_ptr<Command::Action> action, Platform::Ui::StatusBarHost& bar)
    : Command::ActionControl(std::move(action)), bar_(bar) {
  Attach();
}

void XTActionLabel::SetPane(int pane) {
  pane_ = pane;
  // A negative index means no pane. Refreshes are dropped until a real one is set, including any
  // that arrive while the constructor attaches.
  if (pane_ < 0) return;
  bar_.SetWidth(pane_, 0);
  bar_.SetPadding(pane_, {});
}

void XTActionLabel::Refresh(const Command::ActionParams& params) {
  const auto* texts = Command::AsParams<std::pair<Command::CString, Command::CString>>(params);
  if (!texts || pane_ < 0) return;
  bar_.SetText(pane_, texts->value.second);
  // The width follows each new text, so the pane shrinks as well as grows.
  bar_.SetWidth(pane_, bar_.MeasureText(texts->value.second));
}

}  // namespace Frame
