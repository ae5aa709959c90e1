/*
 * Sets clipboard content through Clipboard::Set, reads it back kind by kind, and counts the change
 * notices that follow. Both tests go through Clipboard's static calls and so share one clipboard:
 * what one case sets stays there until a later Set or Clear.
 */
#include "platform/ui/clipboard.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/gui_testing.h"

namespace UiTest {
namespace clipboard_test {
namespace {

using namespace Platform::Ui;

TEST(ClipboardTest, EveryKindRoundTrips) {
  const ClipboardImage image{2, 2, {0xFFFF0000, 0xFF00FF00, 0x800000FF, 0x00000000}};
  struct Case {
    const char* name;
    ClipboardContent content;
  };
  ClipboardContent all;
  all.text = L"both";
  all.rtf = "{\\rtf1 both}";
  all.image = image;
  // The length is passed because the string starts with a NUL; built from the bare literal it
  // would be empty.
  all.privateData["application/x-kelo-elements"] = std::string("\0\1\2", 3);
  std::vector<Case> cases = {
      {"plain text", {L"Grüße, \U0001F600", std::nullopt, std::nullopt, {}}},
      {"rtf", {std::nullopt, "{\\rtf1\\ansi {\\b bold}}", std::nullopt, {}}},
      {"image", {std::nullopt, std::nullopt, image, {}}},
      {"private bytes with NULs",
       {std::nullopt, std::nullopt, std::nullopt, {{"application/x-kelo-page", std::string("a\0b", 3)}}}},
      {"all at once", all},
  };
  for (const Case& c : cases) {
    Clipboard::Set(c.content);
    // Kinds a case leaves out are compared as well, so Set has to replace the former content:
    // after "plain text", the "rtf" case expects no text.
    EXPECT_EQ(Clipboard::Text(), c.content.text) << c.name;
    EXPECT_EQ(Clipboard::Rtf(), c.content.rtf) << c.name;
    if (c.content.rtf) {
      EXPECT_TRUE(Clipboard::Has("text/rtf")) << c.name;
      EXPECT_TRUE(Clipboard::Has("application/rtf")) << c.name;
    }
    EXPECT_EQ(Clipboard::Image(), c.content.image) << c.name;
    for (const auto& [type, bytes] : c.content.privateData) EXPECT_EQ(Clipboard::Private(type), bytes) << c.name;
  }
  Clipboard::Clear();
  EXPECT_EQ(Clipboard::Text(), std::nullopt);
  EXPECT_EQ(Clipboard::Private("application/x-kelo-page"), std::nullopt);
}

TEST(ClipboardTest, ChangeNoticeFollowsEveryChange) {
  int changes = 0;
  const int cookie = Clipboard::OnChange([&] { ++changes; });
  Clipboard::Set({L"one", std::nullopt, std::nullopt, {}});
  Clipboard::Set({L"two", std::nullopt, std::nullopt, {}});
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return changes >= 2; }));
  Clipboard::RemoveOnChange(cookie);
  const int before = changes;
  Clipboard::Set({L"three", std::nullopt, std::nullopt, {}});
  // Handles pending events before comparing, so that a late notice to the removed callback would
  // still be counted.
  KeloTest::ProcessEvents();
  EXPECT_EQ(changes, before);
}

}  // namespace
}  // namespace clipboard_test
}  // namespace UiTest
