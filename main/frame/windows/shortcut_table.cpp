/*
 * Keeps one fixed table of commands with up to two keys each and turns it into display text. A
 * tooltip's text is made in steps: the command is looked up in the table, each of its keys is
 * spelled as modifiers plus key name, and the two are joined. Nothing here changes at run time.
 */
#include "main/frame/windows/shortcut_table.h"

#include <algorithm>

#include "main/command/command_ids.h"

namespace Frame {

namespace {

namespace Key = Platform::Ui::VirtualKey;
using Platform::Ui::Modifier::Alt;
using Platform::Ui::Modifier::Control;
using Platform::Ui::Modifier::Shift;

constexpr int KeyOf(char letter) { return letter; }  // letters and digits are their own key numbers
constexpr int kF3 = 0x72, kF4 = 0x73;

// The order of the two keys is the order the tooltip shows them in. An empty second key has number
// 0 and is left out of the text. The array size must grow with a new row, or the table does not
// compile.
constexpr std::array<Shortcut, 20> kShortcuts{{
    {CommandId::kCopy, {KeyOf('C'), Control}, {Key::Insert, Control}},  // copy
    {CommandId::kCut, {KeyOf('X'), Control}, {Key::Delete, Shift}},  // cut
    {CommandId::kFind, {KeyOf('F'), Control | Shift}, {}},  // find
    {CommandId::kPaste, {KeyOf('V'), Control}, {Key::Insert, Shift}},  // paste
    {CommandId::kRedo, {KeyOf('Y'), Control}, {KeyOf('Z'), Control | Shift}},  // redo
    {CommandId::kUndo, {KeyOf('Z'), Control}, {Key::Back, Alt}},  // undo
    {CommandId::kNewFile, {KeyOf('N'), Control}, {}},  // new
    {CommandId::kOpenFile, {KeyOf('O'), Control}, {}},  // open
    {CommandId::kPrintFile, {KeyOf('P'), Control}, {}},  // print
    {CommandId::kSaveFile, {KeyOf('S'), Control}, {}},  // save
    {CommandId::kSaveFileAs, {KeyOf('S'), Control | Shift}, {}},  // save as
    {CommandId::kQuickFind, {kF3, 0}, {KeyOf('F'), Control}},  // quick find next
    {CommandId::kGoToNextPage, {Key::Next, 0}, {}},  // next page
    {CommandId::kGoToPrevPage, {Key::Prior, 0}, {}},  // previous page
    {CommandId::kBold, {KeyOf('B'), Control}, {}},  // bold
    {CommandId::kItalicize, {KeyOf('I'), Control}, {}},  // italic
    {2341, {KeyOf('U'), Control}, {}},  // no action behind it
    {CommandId::kSelectAllText, {KeyOf('A'), Control}, {}},  // select all text
    {CommandId::kCloseFile, {kF4, Control}, {}},  // close the document
    {57665, {kF4, Alt}, {}},  // exit
}};

// Function keys are counted from F1, so F1 + 2 gives "F3". A key without a name gives an empty
// text.
std::wstring KeyName(int key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::wstring(1, static_cast<wchar_t>(key));
  if (key >= Key::F1 && key < Key::F1 + 24) return L"F" + std::to_wstring(key - Key::F1 + 1);
  switch (key) {
    case Key::Insert: return L"Insert";
    case Key::Delete: return L"Delete";
    case Key::Back: return L"Backspace";
    case Key::Next: return L"Page Down";
    case Key::Prior: return L"Page Up";
    default: return L"";
  }
}

}  // namespace

std::span<const Shortcut> ShortcutTable() { return kShortcuts; }

// Modifiers come out as Ctrl, Shift, Alt whatever their bit order: 'S' with Control | Shift gives
// "Ctrl+Shift+S".
std::wstring ShortcutKeyText(const ShortcutKey& key) {
  if (key.virtualKey == 0) return L"";
  std::wstring text;
  if (key.modifiers & Control) text += L"Ctrl+";
  if (key.modifiers & Shift) text += L"Shift+";
  if (key.modifiers & Alt) text += L"Alt+";
  return text + KeyName(key.virtualKey);
}

// The first row of a command wins. Redo gives "Ctrl+Y, Ctrl+Shift+Z".
std::wstring ShortcutTextOf(int command) {
  const auto found =
      std::find_if(kShortcuts.begin(), kShortcuts.end(), [command](const Shortcut& s) { return s.command == command; });
  if (found == kShortcuts.end()) return L"";
  std::wstring text = ShortcutKeyText(found->first);
  if (found->second.virtualKey != 0) text += L", " + ShortcutKeyText(found->second);
  return text;
}

}  // namespace Frame
