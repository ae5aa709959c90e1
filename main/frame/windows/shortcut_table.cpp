#include "main/frame/windows/shortcut_table.h"

#include <algorithm>

namespace {

namespace Key = Platform::Ui::VirtualKey;
using Platform::Ui::Modifier::Alt;
using Platform::Ui::Modifier::Control;
using Platform::Ui::Modifier::Shift;

constexpr int KeyOf(char letter) { return letter; }  // letters and digits are their own key numbers
constexpr int kF3 = 0x72, kF4 = 0x73;

constexpr std::array<Shortcut, 20> kShortcuts{{
    {57634, {KeyOf('C'), Control}, {Key::Insert, Control}},  // copy
    {57635, {KeyOf('X'), Control}, {Key::Delete, Shift}},  // cut
    {57636, {KeyOf('F'), Control | Shift}, {}},  // find
    {57637, {KeyOf('V'), Control}, {Key::Insert, Shift}},  // paste
    {57644, {KeyOf('Y'), Control}, {KeyOf('Z'), Control | Shift}},  // redo
    {57643, {KeyOf('Z'), Control}, {Key::Back, Alt}},  // undo
    {57600, {KeyOf('N'), Control}, {}},  // new
    {57601, {KeyOf('O'), Control}, {}},  // open
    {57607, {KeyOf('P'), Control}, {}},  // print
    {57603, {KeyOf('S'), Control}, {}},  // save
    {57604, {KeyOf('S'), Control | Shift}, {}},  // save as
    {1931, {kF3, 0}, {KeyOf('F'), Control}},  // quick find next
    {2312, {Key::Next, 0}, {}},  // next page
    {2313, {Key::Prior, 0}, {}},  // previous page
    {2339, {KeyOf('B'), Control}, {}},  // bold
    {2340, {KeyOf('I'), Control}, {}},  // italic
    {2341, {KeyOf('U'), Control}, {}},  // no action behind it
    {2690, {KeyOf('A'), Control}, {}},  // select all text
    {57602, {kF4, Control}, {}},  // close the document
    {57665, {kF4, Alt}, {}},  // exit
}};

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

std::wstring ShortcutKeyText(const ShortcutKey& key) {
  if (key.virtualKey == 0) return L"";
  std::wstring text;
  if (key.modifiers & Control) text += L"Ctrl+";
  if (key.modifiers & Shift) text += L"Shift+";
  if (key.modifiers & Alt) text += L"Alt+";
  return text + KeyName(key.virtualKey);
}

std::wstring ShortcutTextOf(int command) {
  const auto found =
      std::find_if(kShortcuts.begin(), kShortcuts.end(), [command](const Shortcut& s) { return s.command == command; });
  if (found == kShortcuts.end()) return L"";
  std::wstring text = ShortcutKeyText(found->first);
  if (found->second.virtualKey != 0) text += L", " + ShortcutKeyText(found->second);
  return text;
}
