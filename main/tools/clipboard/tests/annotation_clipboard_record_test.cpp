// The form-field clipboard record: what Copy writes reads back unchanged, and a block that does
// not add up reads as nothing.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "main/tools/clipboard/annotation_clipboard_record.h"

namespace annotation_clipboard_record_test {
namespace {

using Tools::AnnotationClipboardRecord;

AnnotationClipboardRecord ListBox() {
  AnnotationClipboardRecord r;
  r.left = 10;
  r.bottom = 20;
  r.right = 160.5f;
  r.top = 60;
  r.kind = AnnotationClipboardRecord::kListBox;
  r.borderColor = 0x00112233;
  r.borderWidth = 1.5f;
  r.noBackground = true;
  r.backgroundColor = 0x00FFEEDD;
  r.borderStyle = 3;
  r.visible = false;
  r.rotation = 270;
  // Longer than seven characters, with a character outside the basic plane.
  r.tooltip = L"A tooltip well past seven characters \U0001F600";
  r.highlightMode = 2;
  r.fontFamily = L"DejaVu Sans Condensed";
  r.fontEntry = 7;
  r.fontSize = 11;
  r.fontFace = 3;
  r.fontColor = 0x000000FF;
  r.readOnly = true;
  r.required = true;
  r.choiceValue = L"Second choice";
  r.alignment = 2;
  r.optionsFirst = L"first";
  r.optionsSecond = L"";
  r.options = {{L"one", L"First option text"}, {L"two", L"Second option text"}};
  return r;
}

TEST(AnnotationClipboardRecordTest, EveryFieldSurvivesTheRoundTrip) {
  AnnotationClipboardRecord button;
  button.kind = AnnotationClipboardRecord::kPushButton;
  button.right = 72;
  button.top = 24;
  button.caption = L"Press here to send";
  button.icon = std::string("\x89PNG\0\x01\x02", 7);
  button.scaleWhen = 'S';
  button.scaleHow = 'A';
  button.captionPosition = 5;
  button.iconFlag = true;
  AnnotationClipboardRecord text;
  text.kind = AnnotationClipboardRecord::kText;
  text.password = true;
  text.multiline = true;
  text.objectText = L"object text";
  text.valueText = L"the value";
  text.textObjectNumber = 42;
  for (const AnnotationClipboardRecord& r : {ListBox(), button, text, AnnotationClipboardRecord{}}) {
    const std::string block = Tools::EncodeAnnotationRecord(r);
    const auto back = Tools::DecodeAnnotationRecord(block);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, r);
  }
  // The fixed fields keep their places: the kind at 20, the border colour at 24 of the fixed part.
  const std::string block = Tools::EncodeAnnotationRecord(ListBox());
  EXPECT_EQ(block[16 + 20], 5);
  EXPECT_EQ(static_cast<unsigned char>(block[16 + 24]), 0x33);
  EXPECT_FLOAT_EQ(ListBox().Width(), 150.5f);
  EXPECT_FLOAT_EQ(ListBox().Height(), 40);
}

void Put32(std::string& block, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) block[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(AnnotationClipboardRecordTest, AMalformedBlockReadsAsNothing) {
  const std::string good = Tools::EncodeAnnotationRecord(ListBox());
  // The fixed part's tooltip slot sits at 16 + 52, the pair count at 16 + 152.
  const struct {
    const char* what;
    std::function<void(std::string&)> spoil;
  } cases[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"shorter than its fixed part", [](std::string& b) { b.resize(100); }},
      {"cut short", [](std::string& b) { b.pop_back(); }},
      {"a byte more", [](std::string& b) { b.push_back('x'); }},
      {"another magic", [](std::string& b) { b[0] = 'X'; }},
      {"another version", [](std::string& b) { Put32(b, 4, 2); }},
      {"another fixed size", [](std::string& b) { Put32(b, 8, 236); }},
      {"a length that lies", [](std::string& b) { Put32(b, 12, static_cast<std::uint32_t>(b.size() + 8)); }},
      {"a text running past the end", [](std::string& b) { Put32(b, 16 + 52, 0x7FFFFFFF); }},
      {"a huge pair count", [](std::string& b) { Put32(b, 16 + 152, 0xFFFFFFFF); }},
      {"one pair too many", [](std::string& b) { Put32(b, 16 + 152, 3); }},
      {"an icon running past the end", [](std::string& b) { Put32(b, 16 + 216, 1000); }},
      {"an unknown kind", [](std::string& b) { Put32(b, 16 + 20, 9); }},
      {"a negative kind", [](std::string& b) { Put32(b, 16 + 20, 0xFFFFFFFF); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string block = good;
    c.spoil(block);
    EXPECT_FALSE(Tools::DecodeAnnotationRecord(block).has_value());
  }
  EXPECT_TRUE(Tools::DecodeAnnotationRecord(good).has_value());
}

}  // namespace
}  // namespace annotation_clipboard_record_test
