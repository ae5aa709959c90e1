/*
 * Runs the converter factory from tag to converted value, using the module's real tables. The
 * samples mix codes that a table maps with codes it lacks, which must come back unchanged. A
 * second test checks that unsupported tags are refused with the expected message.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/fonts/encodings/create_code_converter.h"

namespace code_converter_test {
namespace {

using Core::EncodingTag;

TEST(CodeConverterTest, ConvertsThroughTheTableOfTheMapsEncoding) {
  struct Case {
    std::uint32_t tag;
    std::uint32_t code;
    std::uint16_t expected;
  };
  const Case cases[] = {
      {EncodingTag('u', 'n', 'i', 'c'), 0x1F600, 0xF600},  // the low 16 bits
      {EncodingTag('s', 'y', 'm', 'b'), 0x41, 0x0391},
      {EncodingTag('s', 'y', 'm', 'b'), 0xF041, 0xF041},  // not in the table: passed through
      {EncodingTag('A', 'D', 'O', 'B'), 0x27, 0x0027},
      {EncodingTag('A', 'D', 'O', 'B'), 0xA9, 0x00A9},
      {EncodingTag('A', 'D', 'O', 'B'), 0xAE, 0xFB01},
      {EncodingTag('A', 'D', 'B', 'E'), 0x30, 0xF730},
      {EncodingTag('l', 'a', 't', '1'), 0x90, 0x0131},
      {EncodingTag('a', 'r', 'm', 'n'), 0x80, 0x00C4},
      {EncodingTag('s', 'j', 'i', 's'), 0x82A0, 0x3042},
      {EncodingTag('s', 'j', 'i', 's'), 0xF040, 0xF040},
      {EncodingTag('g', 'b', ' ', ' '), 0x212C, 0x2225},
      {EncodingTag('g', 'b', ' ', ' '), 0x3021, 0x554A},
      {EncodingTag('b', 'i', 'g', '5'), 0xA440, 0x4E00},
      {EncodingTag('w', 'a', 'n', 's'), 0xB0A1, 0xAC00},
      {EncodingTag('j', 'o', 'h', 'a'), 0x8861, 0xAC00},
      {EncodingTag('j', 'o', 'h', 'a'), 0x5C, 0x20A9},
  };
  for (const Case& c : cases) {
    // The `std::hex` setting stays on for the rest of the message, so the tag and the code both
    // print in hexadecimal.
    SCOPED_TRACE(testing::Message() << std::hex << c.tag << " " << c.code);
    // The temporary converter lives until the end of the full expression, so it is still there
    // while `Convert` runs.
    EXPECT_EQ(Core::CreateCodeConverter(c.tag)->Convert(c.code), c.expected);
  }
}

TEST(CodeConverterTest, UnsupportedEncodingsAreRefused) {
  for (std::uint32_t tag : {EncodingTag('A', 'D', 'B', 'C'), EncodingTag('l', 'a', 't', '2'), 0u}) {
    // Caught by hand because the message is checked as well as the throw. The handler names
    // `std::runtime_error`, so the exception has to derive from it to be caught here.
    try {
      Core::CreateCodeConverter(tag);
      // Reached only when the call returns instead of throwing.
      ADD_FAILURE() << std::hex << tag;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "bad font encoding");
    }
  }
}

}  // namespace
}  // namespace code_converter_test
