// Font attributes: colour forms, the intersection that keeps what two records share, and applying
// the parts that are set.

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/textmodel/font_attributes.h"

namespace Core {
namespace font_attributes_test {
namespace {

FontAttributes Make(const char* name, std::int32_t format, std::int32_t style, float size, std::uint32_t argb) {
  FontAttributes attributes;
  attributes.family = FontFamilyHandle{name, format};
  attributes.style = style;
  attributes.size = size;
  attributes.SetColor(argb);
  return attributes;
}

TEST(FontAttributesTest, ColoursReadAndWriteInEachForm) {
  FontAttributes attributes;
  EXPECT_TRUE(attributes.IsAllKeep());
  attributes.SetColorRef(0x000000FF);
  EXPECT_EQ(attributes.GetColor(), 0xFFFF0000u) << "opaque red";
  EXPECT_EQ(attributes.GetColorRef(), 0x000000FFu);
  attributes.SetColor(0x80123456);
  EXPECT_EQ(attributes.color[0], 0x56);
  EXPECT_EQ(attributes.color[3], 0x80);
  EXPECT_EQ(attributes.GetColorRef(), 0x00563412u);
  std::uint32_t word = 0;
  attributes.GetColorWord(word);
  EXPECT_EQ(word, 0x80123456u);
  attributes.SetColor(0x00FFFFFF);
  EXPECT_FALSE(attributes.HasColor()) << "alpha 0 clears the colour";
}

TEST(FontAttributesTest, IntersectionKeepsOnlyWhatBothShare) {
  const FontAttributes base = Make("Arial", 1, 1, 12.0f, 0xFF000000);
  struct Case {
    const char* name;
    FontAttributes other;
    bool family, style, size, color;
  };
  const Case cases[] = {
      {"the same", base, true, true, true, true},
      {"same name, other format", Make("Arial", 0, 1, 12.0f, 0xFF000000), false, true, true, true},
      {"name differs in case", Make("arial", 1, 1, 12.0f, 0xFF000000), false, true, true, true},
      {"other style", Make("Arial", 1, 2, 12.0f, 0xFF000000), true, false, true, true},
      {"size 12.0001", Make("Arial", 1, 1, 12.0001f, 0xFF000000), true, true, false, true},
      {"colour differs in alpha only", Make("Arial", 1, 1, 12.0f, 0x80000000), true, true, true, false},
      {"all keep", FontAttributes(), false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FontAttributes result = base;
    result.Intersect(c.other);
    EXPECT_EQ(result.HasFamily(), c.family);
    EXPECT_EQ(result.HasStyle(), c.style);
    EXPECT_EQ(result.HasSize(), c.size);
    EXPECT_EQ(result.HasColor(), c.color);
    if (!c.size) {
      EXPECT_EQ(result.size, -1.0f);
    }
  }
  FontAttributes keep;
  keep.Intersect(base);
  EXPECT_TRUE(keep.IsAllKeep());
}

TEST(FontAttributesTest, ASizeOfZeroIsUnsetForIntersectionAndApplication) {
  FontAttributes zero = Make("Arial", 1, 0, 0.0f, 0xFF000000);
  zero.Intersect(Make("Arial", 1, 0, 10.0f, 0xFF000000));
  EXPECT_EQ(zero.size, 0.0f) << "never replaced by -1";
  FontAttributes target = Make("Times", 0, 3, 9.0f, 0xFF00FF00);
  FontAttributes change;
  change.size = 0.0f;
  change.style = 2;
  change.ApplyTo(target);
  EXPECT_EQ(target.size, 9.0f);
  EXPECT_EQ(target.style, 2);
  EXPECT_EQ(target.family.name, "Times");
  EXPECT_EQ(target.GetColor(), 0xFF00FF00u);
  Make("Courier", 0, -1, 14.0f, 0x01020304).ApplyTo(target);
  EXPECT_EQ(target.family, (FontFamilyHandle{"Courier", 0}));
  EXPECT_EQ(target.style, 2);
  EXPECT_EQ(target.size, 14.0f);
  EXPECT_EQ(target.GetColor(), 0x01020304u);
}

TEST(FontAttributesTest, AStyleOutsideTheCodesIsRefused) {
  for (const std::int32_t style : {-1, 0, 3}) EXPECT_NO_THROW(FontAttributes::CheckStyle(style));
  for (const std::int32_t style : {-2, 4}) EXPECT_THROW(FontAttributes::CheckStyle(style), std::logic_error);
}

}  // namespace
}  // namespace font_attributes_test
}  // namespace Core
