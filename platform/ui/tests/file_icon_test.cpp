#include "platform/ui/file_icon.h"

#include <gtest/gtest.h>

#include <QImage>

namespace UiTest {
namespace file_icon_test {
namespace {

using namespace Platform::Ui;

// Folders and files by their names alone (none of these paths exists): a picture of the asked
// size each, the same picture for the same type.
TEST(FileIconTest, FoldersAndFilesGetTheirTypesPicture) {
  const FileIcon folder = SmallFileIcon("/nowhere/folder", true);
  const FileIcon text = SmallFileIcon("/nowhere/notes.txt", false);
  const FileIcon otherText = SmallFileIcon("/elsewhere/readme.txt", false);
  const FileIcon large = SmallFileIcon("/nowhere/report.pdf", false, 32);
  for (const FileIcon* icon : {&folder, &text, &large}) {
    ASSERT_FALSE(icon->png.empty()) << icon->name;
    QImage image;
    ASSERT_TRUE(image.loadFromData(icon->png.data(), static_cast<int>(icon->png.size()), "PNG")) << icon->name;
    const int size = icon == &large ? 32 : 16;
    EXPECT_EQ(image.width(), size) << icon->name;
    EXPECT_EQ(image.height(), size) << icon->name;
  }
  EXPECT_NE(folder.name, text.name);
  EXPECT_EQ(text.name, otherText.name);
  EXPECT_EQ(text.png, otherText.png);
}

}  // namespace
}  // namespace file_icon_test
}  // namespace UiTest
