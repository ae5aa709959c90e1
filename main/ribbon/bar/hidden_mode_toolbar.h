#pragma once
// The fixed toolbar that stands in for the ribbon in hidden mode: its controls' models bound to
// their actions over the platform's toolbar host. Its texts are set once, when it is built.
// GUI thread only.

#include <memory>
#include <vector>

#include "platform/ui/tool_bar_host.h"

namespace Command {
class XTPActionButton;
}  // namespace Command

namespace Ribbon {

class HiddenModeToolbar {
 public:
  explicit HiddenModeToolbar(Platform::Ui::ToolBarHost& bar);
  ~HiddenModeToolbar();
  HiddenModeToolbar(const HiddenModeToolbar&) = delete;
  HiddenModeToolbar& operator=(const HiddenModeToolbar&) = delete;

  // Adds the controls of the layout, in order, with their texts; a command without an action
  // gives no control.
  void Build();
  Platform::Ui::ToolBarHost& Bar() { return bar_; }
  // The model of the control at `index`; null for the picture.
  Command::XTPActionButton* ControlAt(int index) const;

 private:
  void Push(int index, const Command::XTPActionButton& control);

  Platform::Ui::ToolBarHost& bar_;
  // By the bar's index; null for the picture.
  std::vector<std::unique_ptr<Command::XTPActionButton>> controls_;
};

}  // namespace Ribbon
