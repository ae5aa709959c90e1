#pragma once
// An edit in a status-bar pane bound to its command: Enter runs the action with the text as
// typed (also when empty), Escape is swallowed. The text and selection live here; the bar's edit
// shows them. Selections are [start, end) in characters.

#include <cstddef>
#include <memory>
#include <string>

#include "main/command/controls/action_control.h"
#include "platform/ui/status_bar_host.h"

namespace Frame {

class XTActionEdit : public Command::ActionControl {
 public:
  static constexpr int kEnter = 13;
  static constexpr int kEscape = 27;

  XTActionEdit(std::shared_ptr<Command::Action> action, int id, Platform::Ui::StatusBarHost& bar, int pane);

  void Enable() override;
  void Disable() override;
  void Check() override {}
  void Uncheck() override {}
  void Show() override {}
  void Hide() override {}
  // As if Enter were pressed.
  void Execute() override;
  void Refresh(const Command::ActionParams& params) override;

  // A key pressed in the edit; true when the edit took it.
  virtual bool OnKeyDown(int key);
  // A typed character: Backspace removes the selection or the character before the caret, other
  // control characters are left to the window (false), the rest replace the selection.
  virtual bool OnChar(wchar_t character);

  const std::wstring& GetText() const { return text_; }
  void SetText(std::wstring text);
  void SetSelection(std::size_t start, std::size_t end);
  std::size_t GetSelectionStart() const { return selStart_; }
  std::size_t GetSelectionEnd() const { return selEnd_; }
  // The most characters the edit holds; typing and pasting stop there.
  void SetLimit(std::size_t limit) { limit_ = limit; }
  std::size_t GetLimit() const { return limit_; }
  // Replaces the selection with as much of `text` as the limit leaves room for; false when none fit.
  bool ReplaceSelection(const std::wstring& text);
  // The Delete key: the selection, else the character after the caret, goes.
  void DeleteForward();

  int GetId() const { return id_; }
  int GetPane() const { return pane_; }

 protected:
  Platform::Ui::StatusBarHost& bar_;

 private:
  int id_;
  int pane_;
  std::wstring text_;
  std::size_t selStart_ = 0;
  std::size_t selEnd_ = 0;
  std::size_t limit_ = 30000;
};

}  // namespace Frame
