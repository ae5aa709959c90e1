// Border-style dictionaries read and written, and the dash-pattern table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/annots/annotations/border_style.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {
namespace border_style_test {
namespace {

std::string Text(PDFObject& object) {
  CMemory_Output_Buffer out(64);
  object.Save(out);
  return out.GetString();
}

// Stores each value as a real, whereas the width in the loading test is an integer, so both number
// types are read.
std::unique_ptr<PDFObjectArray> Numbers(std::initializer_list<float> values) {
  auto array = std::make_unique<PDFObjectArray>();
  for (const float value : values) array->Add(std::make_unique<PDFObjectReal>(value));
  return array;
}

// The style name decides whether D is looked at. Only "D" takes the dashes from the dictionary;
// the other styles keep the default {3} even when a D is present.
TEST(BorderStyleTest, LoadsWidthStyleAndDashesOnlyForDashedStyles) {
  struct Case {
    const char* what;
    std::string style;  // empty: no S
    bool withDashes;
    float expectedWidth;
    int expectedStyle;
    std::vector<float> expectedDashes;
  };
  const Case cases[] = {
      {"dashed without D keeps [3]", "D", false, 2, 1, {3}},
      {"solid ignores D", "S", true, 2, 0, {3}},
      {"dashed reads nested D", "D", true, 2, 1, {3, 2, 1}},
      {"beveled", "B", true, 2, 2, {3}},
      {"inset", "I", false, 2, 3, {3}},
      {"underline", "U", false, 2, 4, {3}},
      {"unknown style name keeps solid", "X", true, 2, 0, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PDFObjectDictionary dictionary;
    dictionary.Set("W", std::make_unique<PDFObjectInt>(2));
    if (!c.style.empty()) dictionary.Set("S", std::make_unique<PDFObjectName>(c.style));
    if (c.withDashes) {
      // Builds [3 [2 1] /skipped]. The nested array is flattened into the list and the name is
      // passed over, which gives {3, 2, 1}.
      auto dashes = Numbers({3});
      dashes->Add(Numbers({2, 1}));
      dashes->Add(std::make_unique<PDFObjectName>("skipped"));
      dictionary.Set("D", std::move(dashes));
    }
    // A new object for each case, so dashes read by one case cannot pass for the default in the
    // next.
    BorderStyle style;
    EXPECT_TRUE(style.Load(dictionary));
    EXPECT_EQ(style.GetWidth(), c.expectedWidth);
    EXPECT_EQ(style.GetStyle(), c.expectedStyle);
    EXPECT_EQ(style.GetDashArray(), c.expectedDashes);
  }
}

TEST(BorderStyleTest, SavesWidthAsARealStyleNameAndDashesAlways) {
  BorderStyle plain;
  EXPECT_EQ(Text(*plain.Save()), "<</D[3.0]/S/S/W 1.0>>");
  BorderStyle odd(1.5f);
  // Style 7 has no name, so S is left out, while D is written even when it is empty.
  odd.SetStyle(7);
  odd.SetDashArray({});
  EXPECT_EQ(Text(*odd.Save()), "<</D[]/W 1.5>>");
  BorderStyle negative(2.0f);
  // A negative width is ignored and the 2.0 stays; zero is accepted as a width.
  negative.SetWidth(-1.0f);
  EXPECT_EQ(negative.GetWidth(), 2.0f);
  negative.SetWidth(0.0f);
  EXPECT_EQ(negative.GetWidth(), 0.0f);
}

TEST(BorderStyleTest, DashPatternTable) {
  BorderStyle style;
  style.SetDashArray({4, 3, 16, 3});
  EXPECT_EQ(style.GetDashPatternId(), 5);
  // {5, 5} is not in the table and gives id 0, the same id as a new style with its default dashes.
  // Id 0 therefore does not prove that a pattern was recognised.
  style.SetDashArray({5, 5});
  EXPECT_EQ(style.GetDashPatternId(), 0);
  EXPECT_EQ(BorderStyle().GetDashPatternId(), 0);

  const auto dashed = BorderStyle::CreateForDashPattern(3);
  EXPECT_EQ(dashed->GetStyle(), BorderStyle::kDashed);
  EXPECT_EQ(dashed->GetWidth(), 1.0f);
  EXPECT_EQ(dashed->GetDashArray(), (std::vector<float>{4, 4}));
  // Id 0 gives a solid style that still carries the default dashes {3}.
  const auto solid = BorderStyle::CreateForDashPattern(0);
  EXPECT_EQ(solid->GetStyle(), BorderStyle::kSolid);
  EXPECT_EQ(solid->GetDashArray(), std::vector<float>{3});
  // An id outside the table gives an empty pattern, not the default one.
  EXPECT_TRUE(BorderStyle::GetDashPattern(42).empty());
}

}  // namespace
}  // namespace border_style_test
}  // namespace Core
