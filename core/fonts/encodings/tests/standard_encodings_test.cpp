/*
 * Checks the base encodings from two sides. The first test compares table sizes and sample codes,
 * then searches by glyph name where several codes share one name. The second checks which table a
 * name and a mask select. Tables are compared there by address, which works because each accessor
 * returns a reference to one lasting object.
 */
#include "core/fonts/encodings/standard_encodings.h"

#include <gtest/gtest.h>

namespace standard_encodings_test {
namespace {

using Core::StandardEncodings;

TEST(StandardEncodingsTest, TablesHaveThePublishedCodes) {
  struct Case {
    const char* what;
    const Core::Encoding& table;
    std::size_t defined;
    std::uint8_t code;
    const char* name;  // null: undefined
  };
  // The size is repeated in the rows of a table and compared again for each. WinAnsi's 224 is the
  // number of codes from 0x20 to 0xFF, which is why 0x1F is the sample for an undefined code.
  const Case cases[] = {
      {"Standard", StandardEncodings::Standard(), 149, 0x27, "quoteright"},
      {"Standard", StandardEncodings::Standard(), 149, 0x60, "quoteleft"},
      {"Standard", StandardEncodings::Standard(), 149, 0xA0, nullptr},
      {"Standard", StandardEncodings::Standard(), 149, 0x7F, nullptr},
      {"MacRoman", StandardEncodings::MacRoman(), 208, 0xDB, "currency"},
      {"MacRoman", StandardEncodings::MacRoman(), 208, 0xCA, "space"},
      {"MacRoman", StandardEncodings::MacRoman(), 208, 0xF0, nullptr},
      {"MacRoman", StandardEncodings::MacRoman(), 208, 0x27, "quotesingle"},
      {"MacExpert", StandardEncodings::MacExpert(), 165, 0x21, "exclamsmall"},
      {"MacExpert", StandardEncodings::MacExpert(), 165, 0xFB, "Ringsmall"},
      {"WinAnsi", StandardEncodings::WinAnsi(), 224, 0x80, "Euro"},
      {"WinAnsi", StandardEncodings::WinAnsi(), 224, 0x8E, "Zcaron"},
      {"WinAnsi", StandardEncodings::WinAnsi(), 224, 0x9E, "zcaron"},
      {"WinAnsi", StandardEncodings::WinAnsi(), 224, 0xA0, "space"},
      {"WinAnsi", StandardEncodings::WinAnsi(), 224, 0xAD, "hyphen"},
      {"WinAnsi", StandardEncodings::WinAnsi(), 224, 0x1F, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " " << std::hex << int(c.code));
    EXPECT_EQ(c.table.size(), c.defined);
    const std::string* name = Core::FindGlyphName(c.table, c.code);
    // A null name in the row means that the code must be absent, not that its name is empty.
    if (c.name) {
      // Ends the test before the null pointer could be dereferenced on the next line.
      ASSERT_TRUE(name);
      EXPECT_EQ(*name, c.name);
    } else {
      EXPECT_FALSE(name);
    }
  }
  for (std::uint8_t code : {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x95, 0x9D})
    EXPECT_EQ(*Core::FindGlyphName(StandardEncodings::WinAnsi(), code), "bullet");
  // Several codes carry this name, 0x95 among them; the scan goes up from the lowest code and
  // meets 0x7F first. In the same way "space" gives 0x20 and not 0xA0, and "hyphen" gives 0x2D and
  // not 0xAD.
  EXPECT_EQ(Core::FindCodeOfGlyph(StandardEncodings::WinAnsi(), "bullet"), 0x7F);
  EXPECT_EQ(Core::FindCodeOfGlyph(StandardEncodings::WinAnsi(), "space"), 0x20);
  EXPECT_EQ(Core::FindCodeOfGlyph(StandardEncodings::WinAnsi(), "hyphen"), 0x2D);
  // A prefix of a glyph name is no match.
  EXPECT_FALSE(Core::FindCodeOfGlyph(StandardEncodings::WinAnsi(), "bulle"));
  EXPECT_EQ(StandardEncodings::NotDefName(), ".notdef");
}

TEST(StandardEncodingsTest, NamedEncodingFollowsTheMask) {
  struct Case {
    const char* name;
    unsigned mask;
    const Core::Encoding* expected;
  };
  // Mask 5 is MacRoman (1) plus WinAnsi (4), so it admits "WinAnsiEncoding" and turns
  // "MacExpertEncoding" (2) away; mask 7 admits all three. The last rows fail even with mask 7,
  // because the name is unknown, differs in case or has a trailing space.
  const Case cases[] = {
      {"WinAnsiEncoding", 5, &StandardEncodings::WinAnsi()},
      {"WinAnsiEncoding", 2, &StandardEncodings::Empty()},
      {"MacRomanEncoding", 7, &StandardEncodings::MacRoman()},
      {"MacExpertEncoding", 7, &StandardEncodings::MacExpert()},
      {"MacExpertEncoding", 5, &StandardEncodings::Empty()},
      {"AdobeStandardEncoding", 5, &StandardEncodings::Standard()},
      {"AdobeStandardEncoding", 0, &StandardEncodings::Empty()},
      {"StandardEncoding", 7, &StandardEncodings::Empty()},
      {"winansiencoding", 7, &StandardEncodings::Empty()},
      {"WinAnsiEncoding ", 7, &StandardEncodings::Empty()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.mask);
    EXPECT_EQ(&StandardEncodings::GetNamedEncoding(c.name, c.mask), c.expected);
  }
}

}  // namespace
}  // namespace standard_encodings_test
