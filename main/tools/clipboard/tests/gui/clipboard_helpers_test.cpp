// The clipboard helpers over the real clipboard: which kind wins, text with and without RTF, a
// bitmap that cannot be copied, and a field record that is malformed.

#include <gtest/gtest.h>

#include <string>

#include "main/tools/clipboard/clipboard_helpers.h"
#include "platform/ui/clipboard.h"

namespace clipboard_helpers_test {
namespace {

using Platform::Ui::Clipboard;
using Platform::Ui::ClipboardContent;
using Platform::Ui::ClipboardImage;

ClipboardImage Bitmap() {
  ClipboardImage image;
  image.width = 3;
  image.height = 2;
  image.pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF808080};
  return image;
}

TEST(ClipboardHelpersTest, KindsInTheirOrder) {
  Tools::AnnotationClipboardRecord field;
  field.kind = Tools::AnnotationClipboardRecord::kCheckBox;
  const std::string record = Tools::EncodeAnnotationRecord(field);
  const struct {
    const char* what;
    ClipboardContent content;
    int kind;
  } cases[] = {
      {"nothing", {}, Tools::kClipboardNothing},
      {"text and a field record: text wins",
       {L"words", std::nullopt, std::nullopt, {{"AnnotationClipboardData", record}}},
       Tools::kClipboardText},
      {"a bitmap and a field record",
       {std::nullopt, std::nullopt, Bitmap(), {{"AnnotationClipboardData", record}}},
       Tools::kClipboardBitmap},
      {"a field record",
       {std::nullopt, std::nullopt, std::nullopt, {{"AnnotationClipboardData", record}}},
       Tools::kClipboardAnnotation},
      {"another program's private type",
       {std::nullopt, std::nullopt, std::nullopt, {{"application/x-other", "x"}}},
       Tools::kClipboardNothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Clipboard::Set(c.content);
    EXPECT_EQ(Tools::GetClipboardContentKind(), c.kind);
    EXPECT_EQ(Tools::HasClipboardContent(), c.kind != Tools::kClipboardNothing);
  }
  Clipboard::Clear();
}

TEST(ClipboardHelpersTest, TextBitmapAndRecordRoundTrips) {
  ASSERT_TRUE(Tools::SetClipboardText(L"plain \u00e9t\u00e9", ""));
  EXPECT_EQ(Tools::GetClipboardText(), L"plain \u00e9t\u00e9");
  EXPECT_FALSE(Clipboard::Rtf().has_value());
  ASSERT_TRUE(Tools::SetClipboardText(L"rich", "{\\rtf1 rich}"));
  EXPECT_EQ(Clipboard::Rtf().value_or(""), "{\\rtf1 rich}");

  ASSERT_TRUE(Tools::CopyBitmapToClipboard(Bitmap()));
  EXPECT_EQ(Tools::GetClipboardBitmap(), Bitmap());
  EXPECT_TRUE(Tools::GetClipboardText().empty());
  // A bitmap whose pixels do not match its size is refused; the clipboard keeps the last one.
  ClipboardImage broken = Bitmap();
  broken.pixels.pop_back();
  EXPECT_FALSE(Tools::CopyBitmapToClipboard(broken));
  EXPECT_FALSE(Tools::CopyBitmapToClipboard(ClipboardImage{}));
  EXPECT_EQ(Tools::GetClipboardBitmap(), Bitmap());

  Tools::AnnotationClipboardRecord field;
  field.kind = Tools::AnnotationClipboardRecord::kComboBox;
  field.caption = L"A caption longer than seven";
  field.options = {{L"a", L"Option A"}};
  EXPECT_EQ(Tools::CopySelectionToClipboard(field), Tools::kClipboardAnnotation);
  EXPECT_EQ(Tools::ReadAnnotationClipboardData(), field);
  // A block from elsewhere that does not add up reads as nothing.
  std::string spoilt = Tools::EncodeAnnotationRecord(field);
  spoilt.resize(spoilt.size() - 3);
  Clipboard::Set({std::nullopt, std::nullopt, std::nullopt, {{"AnnotationClipboardData", spoilt}}});
  EXPECT_EQ(Tools::GetClipboardContentKind(), Tools::kClipboardAnnotation);
  EXPECT_FALSE(Tools::ReadAnnotationClipboardData().has_value());
  Clipboard::Clear();
}

}  // namespace
}  // namespace clipboard_helpers_test
