#include "main/frame/windows/shortcut_table.h"

#include <gtest/gtest.h>

namespace shortcut_table_test {
namespace {

TEST(ShortcutTableTest, KeysShownInTooltips) {
  EXPECT_EQ(ShortcutTable().size(), 20u);
  EXPECT_EQ(ShortcutTable().front().command, 57634);
  EXPECT_EQ(ShortcutTable().back().command, 57665);
  const std::pair<int, std::wstring> cases[] = {
      {57634, L"Ctrl+C, Ctrl+Insert"},
      {57635, L"Ctrl+X, Shift+Delete"},
      {57644, L"Ctrl+Y, Ctrl+Shift+Z"},
      {57643, L"Ctrl+Z, Alt+Backspace"},
      {1931, L"F3, Ctrl+F"},
      {2312, L"Page Down"},
      {2341, L"Ctrl+U"},
      {57602, L"Ctrl+F4"},
      {57665, L"Alt+F4"},
      {2342, L""},
  };
  for (const auto& [command, text] : cases) EXPECT_EQ(ShortcutTextOf(command), text) << command;
}

}  // namespace
}  // namespace shortcut_table_test
