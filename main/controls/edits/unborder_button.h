#pragma once
// A push button without a frame: only its image and text on the dialog's own background. It may
// be bound to a command, whose enabled, checked and visible state it then shows and which a click
// runs. The flat style (0x40) takes the flat theme, every other style the multi-line theme. A
// click runs only when the button is enabled and the mouse is released over it (a press dragged
// off the button runs nothing). The window is a push button of a dialog, bound by id; the state
// operations do nothing before it is bound. GUI thread only.

#include <functional>
#include <memory>

#include "main/command/controls/action_control.h"
#include "main/controls/edits/unborder_button_theme.h"

namespace Platform::Ui {
class Dialog;
}

namespace Controls {

class UnborderButton : public Command::ActionControl {
 public:
  enum class Theme { Toolkit, Flat, Multiline };

  // Without a command.
  UnborderButton() = default;
  // Bound to the command registered under `commandId`; its state is pushed once the button is
  // bound to its window.
  explicit UnborderButton(int commandId);
  ~UnborderButton() override;

  // The dialog's push button `id` becomes this button's window; `imageId` its command image at
  // `imageSize` pixels (0: none).
  void Bind(Platform::Ui::Dialog& dialog, int id, int imageId = 0, int imageSize = 16);
  // Stores the extended style and chooses the theme by it; the previous style.
  unsigned SetXButtonStyle(unsigned style, bool redraw = true);
  unsigned GetXButtonStyle() const { return style_; }
  Theme GetTheme() const { return theme_; }

  void Enable() override;
  void Disable() override;
  void Check() override;
  void Uncheck() override;
  void Show() override;
  void Hide() override;
  // Runs the bound command with empty parameters, then the click handler.
  void Execute() override;
  void Refresh(const Command::ActionParams&) override {}

  // A left-button release: runs the button when it is enabled and `inside`; whether it ran.
  bool OnButtonUp(bool inside);

  bool IsEnabled() const;
  bool IsChecked() const { return checked_; }
  bool IsShown() const;

  // Run after the command (or alone, for a button without one).
  std::function<void()> onClick;

 private:
  Platform::Ui::Dialog* dialog_ = nullptr;
  int id_ = 0;
  unsigned style_ = 0;
  Theme theme_ = Theme::Toolkit;
  bool checked_ = false;
};

}  // namespace Controls
