#pragma once
// What the status bar's controls use of the program around them: the actions by id, the texts by
// id, the active document view's layout and focus, and the screen's scale. The frame fills it;
// tests fill it with stand-ins.

#include <functional>
#include <memory>
#include <string>

namespace Command {
class Action;
}  // namespace Command

namespace Frame {

struct StatusBarContext {
  // The action of a command id (null for an unknown one).
  std::function<std::shared_ptr<Command::Action>(int id)> action;
  // The whole text of an id, and the part after its line break (the long form).
  std::function<std::wstring(int id)> wholeText;
  std::function<std::wstring(int id)> longText;
  // The active document view's layout; -1 without one.
  std::function<int()> activeLayout;
  // Gives the active document view the keyboard focus; false without one.
  std::function<bool()> focusActiveView;
  // Pixels at 96 dots per inch to the screen's horizontal resolution.
  std::function<int(int pixels)> scaleToScreenX;
  // The current language's face name.
  std::function<std::wstring()> faceName;
};

}  // namespace Frame
