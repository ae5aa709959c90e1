#pragma once
// The status bar's page box: it shows the current page and fits its width to the page count
// (twice that in the page-flip layout, where two page numbers show). Enter jumps and gives the
// document view the focus; leaving the box without Enter puts the current page back.

#include "main/frame/status_bar/status_bar_context.h"
#include "main/frame/status_bar/xt_action_edit.h"

namespace Frame {

class StatusBarPageEdit : public XTActionEdit {
 public:
  static constexpr int kFlipperLayout = 4;
  static constexpr int kExtraWidth = 10;

  StatusBarPageEdit(std::shared_ptr<Command::Action> action, int id, Platform::Ui::StatusBarHost& bar, int pane,
                    const StatusBarContext& context);

  // A pair of texts: the current page, the page-count text.
  void Refresh(const Command::ActionParams& params) override;
  bool OnKeyDown(int key) override;
  void OnKillFocus();

  // The page-count text from its first digit on; empty without a digit.
  static std::wstring CountFromFirstDigit(const std::wstring& text);

 private:
  const StatusBarContext& context_;
};

}  // namespace Frame
