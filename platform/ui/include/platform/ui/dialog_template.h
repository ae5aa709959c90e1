#pragma once
// A dialog's layout as data, in dialog units: a horizontal unit is a quarter of the dialog font's
// average character width, a vertical unit an eighth of its height.

#include <string>
#include <vector>

namespace Platform::Ui {

// Command ids of the standard buttons, as message boxes return them.
namespace DialogResult {
inline constexpr int Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
}  // namespace DialogResult

// A ProgressBar's text is drawn over the bar. The radio buttons of a dialog form one group. A
// ComboBox is an editable drop-down list, a DropDownList one whose text cannot be edited. A
// ListBox shows its entries as rows, at most one of them selected; a choice of the user's (a
// click, or a key that moves the selection) is a command of the list. A TabControl's text holds its
// tabs' names, one a line; the controls whose `tab` names it lie on its page `page` and show only
// while that page is selected; the user's choice of a page (a click, Ctrl+Tab, Ctrl+Shift+Tab) is
// a command of the tab control. A Slider takes whole positions; a position the user settles on (a
// key, a click, the thumb let go) is a command of the slider, one still dragged is not.
enum class ControlKind {
  PushButton,
  DefaultPushButton,
  Edit,
  Static,
  CheckBox,
  PasswordEdit,
  ProgressBar,
  RadioButton,
  GroupBox,
  ComboBox,
  DropDownList,
  ListBox,
  // Several lines of a script: Enter breaks the line, Tab puts in four blanks.
  ScriptEdit,
  TabControl,
  Slider,
  // Several lines of a message: Enter is the dialog's default button, Ctrl+Enter breaks the line.
  MessageEdit
};

struct DialogControl {
  int id = 0;
  ControlKind kind = ControlKind::Static;
  std::wstring text;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  // The tab control this control lies on (0: none) and the index of its page there.
  int tab = 0, page = 0;
};

struct DialogTemplate {
  std::wstring title;
  int width = 0, height = 0;  // dialog units
  std::vector<DialogControl> controls;
};

}  // namespace Platform::Ui
