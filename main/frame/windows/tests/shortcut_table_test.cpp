#include "main/frame/windows/shortcut_table.h"

#include <gtest/gtest.h>

#include "main/command/command_ids.h"

namespace shortcut_table_test {
namespace {

TEST(ShortcutTableTest, KeysShownInTooltips) {
  EXPECT_EQ(Frame::ShortcutTable().size(), 20u);
  EXPECT_EQ(Frame::ShortcutTable().front().command, CommandId::kCopy);
  EXPECT_EQ(Frame::ShortcutTable().back().command, 57665);
  const std::pair<int, std::wstring> cases[] = {
      {CommandId::kCopy, L"Ctrl+C, Ctrl+Insert"},
      {CommandId::kCut, L"Ctrl+X, Shift+Delete"},
      {CommandId::kRedo, L"Ctrl+Y, Ctrl+Shift+Z"},
      {CommandId::kUndo, L"Ctrl+Z, Alt+Backspace"},
      {CommandId::kQuickFind, L"F3, Ctrl+F"},
      {CommandId::kGoToNextPage, L"Page Down"},
      {2341, L"Ctrl+U"},
      {CommandId::kCloseFile, L"Ctrl+F4"},
      {57665, L"Alt+F4"},
      {2342, L""},
  };
  for (const auto& [command, text] : cases) EXPECT_EQ(Frame::ShortcutTextOf(command), text) << command;
}

}  // namespace
}  // namespace shortcut_table_test
