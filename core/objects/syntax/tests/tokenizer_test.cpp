// The tokenizer: every kind of token, its limits and its errors, as one table of inputs and the
// tokens they read as; then the look-ahead helpers and the integer reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/file_handle.h"
#include "core/objects/syntax/file_input_buffer.h"
#include "core/objects/syntax/memory_input_buffer.h"
#include "core/objects/syntax/token.h"
#include "core/objects/syntax/tokenizer.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace tokenizer_test {
namespace {

using namespace Core;
using namespace std::string_literals;

// The size is passed along, so a NUL byte is input like any other and does not end the text.
MemoryInputBuffer Buffer(const std::string& text) { return MemoryInputBuffer(text.data(), text.size()); }

// Writes bytes outside printable ASCII as \xNN, so a line feed becomes "\x0A". The backslash is
// written as "\x5C" too; otherwise a real backslash followed by "x0A" would look the same as an
// escaped line feed.
std::string Printable(const std::string& bytes) {
  std::string out;
  // The bytes are taken as unsigned: as a negative char, 0x80 would be printed as FFFFFF80 instead
  // of 80.
  for (const unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

// "Message: <text>\n" starts every laid-out message.
std::string MessageOf(const CCore_Exception& ex) {
  // "Message: Unknown Keyword" and the lines after it give "Unknown Keyword". Text that does not
  // start with the head is returned whole, so that a failed comparison shows all of it. Without a
  // line break the count passed to substr is huge and the rest of the text is taken.
  const std::string text = ex.what();
  const std::string head = "Message: ";
  if (text.rfind(head, 0) != 0) return text;
  return text.substr(head.size(), text.find('\n') - head.size());
}

// One token read through the public interface, as text: its kind and value, "end" when only
// white space was left, or "error <code> <message>".
std::string ReadOne(InputBuffer& input, std::int32_t expected) {
  // Only token errors become text; any other exception leaves this function and fails the test.
  try {
    const auto token = CToken::Load_Token(input, expected);
    if (!token) return "end";
    // Each cast below relies on the type that the token reports for itself.
    switch (token->GetType()) {
      case ETT_Bool: return static_cast<const CToken_Bool&>(*token).GetValue() ? "true" : "false";
      case ETT_Int: return "int " + std::to_string(static_cast<const CToken_Int&>(*token).GetValue());
      case ETT_Real: {
        char text[64];
        // %g prints six significant digits, so the table can check a real only that far:
        // 123456789.0123 appears as 1.23457e+08.
        std::snprintf(text, sizeof text, "real %g", static_cast<const CToken_Real&>(*token).GetValue());
        return text;
      }
      case ETT_Literal_String:
        return "literal " + Printable(static_cast<const CToken_Literal_String&>(*token).GetBytes());
      case ETT_Hex_String: return "hex " + Printable(static_cast<const CToken_Hex_String&>(*token).GetBytes());
      case ETT_Name: return "name " + Printable(static_cast<const CToken_Name&>(*token).GetBytes());
      case ETT_Null: return "null";
      case ETT_Array_Begin: return "[";
      case ETT_Array_End: return "]";
      case ETT_Dictionary_Begin: return "<<";
      case ETT_Dictionary_End: return ">>";
      case ETT_R: return "R";
      // The number is the keyword's own code, so the table also fixes the enum's values: "endobj"
      // must stay 1 and "obj" 3.
      case ETT_Keyword: return "keyword " + std::to_string(static_cast<const CToken_Keyword&>(*token).GetCode());
      case ETT_EOF: return "EOF";
      default: return "type " + std::to_string(token->GetType());
    }
  } catch (const CToken_Exception& ex) {
    return "error " + std::to_string(ex.GetErrorCode()) + " " + MessageOf(ex);
  }
}

// One row of the table. The expected type applies to every read of the row, and rows that leave it
// out accept any type.
struct TokenCase {
  std::string input;
  std::vector<std::string> tokens;  // read one after another; reading stops after an error
  std::int32_t expected = ETT_Any;
};

// The longest number that the general reader takes is 31 characters, the sign included: these
// digits are read and saturate at the 64-bit limit, one more digit raises, and so does a minus
// before all 31. The constant must stand before the table, since both are initialised in the order
// they stand in this file.
const std::string k31Digits = "1234567890123456789012345678901";

// Rows with several tokens also check where a token stops: "12(x)" must leave the bracket for the
// next read. Some values worth tracing: "\0053" takes at most three octal digits, so byte 5 is
// followed by the character 3; "\777" is 511, too large for a byte, and gives 0xFF; "<ABC>" has an
// odd number of digits and is filled up with a 0, giving AB C0.
const TokenCase kCases[] = {
    // Numbers.
    {"  12 ", {"int 12", "end"}},
    {"-3", {"int -3"}},
    {"+7", {"int 7"}},
    {"-", {"int 0"}},
    {"+ ", {"int 0"}},
    {"4.", {"real 4"}},
    {".5", {"real 0.5"}},
    {"-.25", {"real -0.25"}},
    {"0.1", {"real 0.1"}},
    {"1.2.3", {"error 31 Invalid token"}},
    {"12abc", {"int 12", "error 30 Unknown Keyword"}},
    {"12", {"int 12"}},
    {k31Digits + " ", {"int 9223372036854775807", "end"}},
    {"-" + k31Digits.substr(1), {"int -9223372036854775808"}},
    {k31Digits + "2", {"error 29 Token too long"}},
    {"-" + k31Digits, {"error 29 Token too long"}},
    {"123456789.012345678901234567890", {"real 1.23457e+08"}},
    {"12(x)", {"int 12", "literal x"}},
    // Literal strings.
    {"(a(b)c)", {"literal a(b)c"}},
    {"(\\101)", {"literal A"}},
    {"(\\0053)", {"literal \\x053"}},
    {"(\\777)", {"literal \\xFF"}},
    {"(\\q)", {"literal q"}},
    {"(\\n\\r\\t\\b\\f\\(\\)\\\\)", {"literal \\x0A\\x0D\\x09\\x08\\x0C()\\x5C"}},
    {"(abc", {"error 27 Buffer is empty"}},
    {"(a\\\r\nb)", {"literal ab"}},
    {"(a\\\rb)", {"literal ab"}},
    {"(a\\\nb)", {"literal a\\x0Ab"}},
    {"(a\r\nb)", {"literal a\\x0D\\x0Ab"}},
    {"()", {"literal "}},
    // Hexadecimal strings.
    {"<48 65 6C>", {"hex Hel"}},
    {"<ABC>", {"hex \\xAB\\xC0"}},
    {"<>", {"hex "}},
    {"<4\n8\t6\r5>", {"hex He"}},
    {"<4G>", {"error 31 Invalid hex string data"}},
    {"<48", {"error 27 Buffer is empty"}},
    // Names.
    {"/A#20B", {"name A B"}},
    {"/A#zzB", {"name AB"}},
    {"/A#4zB", {"name A@B"}},
    {"/Name(x)", {"name Name", "literal x"}},
    {"/A/B", {"name A", "name B"}},
    {"/", {"name "}},
    {"/ 1", {"name ", "int 1"}},
    {"/a[", {"name a", "["}},
    {"/a{", {"name a", "error 28 Unknown state"}},
    // Brackets.
    {"<<", {"<<"}},
    {">>", {">>"}},
    {"> ", {"error 31 Unexpected token >"}},
    {"[]", {"[", "]"}},
    {"{", {"error 28 Unknown state"}},
    {")", {"error 28 Unknown state"}},
    {"#", {"error 28 Unknown state"}},
    {"\x80", {"error 28 Unknown state"}},
    {"\x0B", {"error 28 Unknown state"}},
    // Comments.
    {"%c\n42", {"int 42"}},
    {"%c\n42", {"error 31 Unexpected token comment"}, ETT_Int},
    {"%a\r%b\n%c\r\n7 ", {"int 7", "end"}},
    {"%comment", {"error 27 Buffer is empty"}},
    {"%%EOF", {"EOF"}},
    {"%%EOF\n1", {"EOF", "int 1"}},
    {"%%EO\n", {"end"}},
    {"%%EO\n5", {"int 5"}},
    // R, literals and keywords.
    {"R/", {"R", "name "}},
    {"R", {"R"}},
    {"R1", {"R", "int 1"}},
    {"Ra", {"error 30 Unknown Keyword"}},
    {"true false null", {"true", "false", "null"}},
    {"truex", {"true", "error 30 Unknown Keyword"}},
    {"nulls", {"null", "error 30 Unknown Keyword"}},
    {"tru", {"error 30 Unknown Keyword"}},
    {"fals)", {"error 30 Unknown Keyword"}},
    {"trailer", {"keyword 6"}},
    {"endobj endstream obj startxref stream trailer xref ",
     {"keyword 1", "keyword 2", "keyword 3", "keyword 4", "keyword 5", "keyword 6", "keyword 7", "end"}},
    {"T*", {"error 30 Unknown Keyword"}},
    {"d0", {"error 30 Unknown Keyword"}},
    {"'", {"error 30 Unknown Keyword"}},
    {"endstreamendstream", {"error 30 Unknown Keyword"}},
    {"obj<<", {"keyword 3", "<<"}},
    // A type other than the expected one.
    {"12", {"int 12"}, ETT_Int},
    {"1.5", {"error 31 Unexpected token Real"}, ETT_Int},
    {"7", {"error 31 Unexpected token Int"}, ETT_Real},
    {"true", {"error 31 Unexpected token true"}, ETT_Int},
    {"false", {"error 31 Unexpected token false"}, ETT_Int},
    {"null", {"error 31 Unexpected token null"}, ETT_Int},
    {"(s)", {"error 31 Unexpected token )"}, ETT_Int},
    {"<41>", {"error 31 Unexpected token hex"}, ETT_Int},
    {"/N", {"error 31 Unexpected token name"}, ETT_Int},
    {"[", {"error 31 Unexpected token ["}, ETT_Int},
    {"]", {"error 31 Unexpected token ]"}, ETT_Int},
    {"<<", {"error 31 Unexpected token <"}, ETT_Int},
    {">>", {"error 31 Unexpected token >"}, ETT_Int},
    {"R", {"error 31 Unexpected token R"}, ETT_Int},
    {"%%EOF", {"error 31 Unexpected token EOF"}, ETT_Int},
    {"obj", {"error 28 Unknown keyword"}, ETT_Int},
    {"obj", {"keyword 3"}, ETT_Keyword},
    {"R", {"R"}, ETT_R},
    // Only white space, including NUL, which is white space.
    {" \t\r\n\f", {"end"}},
    {"\0 7"s, {"int 7"}},
};

TEST(TokenizerTest, ReadsEveryListedInput) {
  for (const TokenCase& c : kCases) {
    SCOPED_TRACE("input: " + Printable(c.input));
    MemoryInputBuffer input = Buffer(c.input);
    // A row need not use up its input: one without "end" says nothing about what follows its last
    // token.
    for (const std::string& want : c.tokens) {
      const std::string got = ReadOne(input, c.expected);
      EXPECT_EQ(got, want);
      if (got.rfind("error", 0) == 0) break;
    }
  }
}

TEST(TokenizerTest, TokensReadAlikeAcrossFileBlocks) {
  // The same table through file buffers whose blocks end inside every token.
  KeloTest::ScratchFolder folder;
  const auto path = folder / "tokens";
  for (const TokenCase& c : kCases) {
    // One file is written over for each row. The handle is declared inside the loop, so the handle
    // of the row before is gone by the time of the write.
    KeloTest::WriteFile(path, c.input);
    FileHandle file;
    ASSERT_TRUE(file.Open(path, true));
    // With size 1 every byte ends a block; the other sizes put the block ends at different places
    // within the tokens, so that a token has to be carried from one block into the next.
    for (const std::int32_t blockSize : {1, 2, 3, 7}) {
      SCOPED_TRACE("input: " + Printable(c.input) + ", block size " + std::to_string(blockSize));
      // Each size starts again at the beginning of the file with a new buffer on the same handle.
      FileInputBuffer input(&file, 0, blockSize);
      for (const std::string& want : c.tokens) {
        const std::string got = ReadOne(input, c.expected);
        EXPECT_EQ(got, want);
        if (got.rfind("error", 0) == 0) break;
      }
    }
  }
}

TEST(TokenizerTest, EmptyInputAndExhaustedDataRaiseBufferIsEmpty) {
  // Empty input raises on the first read, while a single space first answers "end" and raises only
  // on the read after it.
  MemoryInputBuffer empty = Buffer("");
  EXPECT_EQ(ReadOne(empty, ETT_Any), "error 27 Buffer is empty");

  // Once the buffer has found no more data, the next call raises instead of answering "end".
  MemoryInputBuffer input = Buffer(" ");
  EXPECT_EQ(ReadOne(input, ETT_Any), "end");
  EXPECT_EQ(ReadOne(input, ETT_Any), "error 27 Buffer is empty");
}

TEST(TokenizerTest, MessagesNameTheRaisingFunction) {
  // Runs a reader on the text and returns the function named in the error it raises. The reader is
  // a parameter because the last case goes through the integer reader and not through Load_Token.
  auto functionOf = [](const std::string& text, auto read) -> std::string {
    MemoryInputBuffer input = Buffer(text);
    try {
      read(input);
    } catch (const CToken_Exception& ex) {
      const std::string message = ex.what();
      const auto at = message.find("In function: ");
      // The marker "In function: " is 13 characters long; the name runs from there to the end of
      // the line.
      return message.substr(at + 13, message.find('\n', at) - at - 13);
    }
    return "nothing raised";
  };
  auto load = [](InputBuffer& input) { CToken::Load_Token(input, ETT_Any); };
  // The three cases raise at different depths: "{" starts no token at all, "T*" is read as a word
  // and refused only when the keyword is made from it, and 16 digits exceed the limit of the
  // integer reader.
  EXPECT_EQ(functionOf("{", load), "Core::CToken::Try_Load_Token");
  EXPECT_EQ(functionOf("T*", load), "Core::CToken_Keyword::CToken_Keyword");
  EXPECT_EQ(functionOf("1234567890123456",
                       [](InputBuffer& input) {
                         std::int64_t value;
                         CToken::Load_Token_Int(input, value);
                       }),
            "Core::CToken::Load_Token_Int");
}

TEST(TokenizerTest, TypeOnlyReadsMakeNoTokenAndReportTheType) {
  MemoryInputBuffer input = Buffer("(string) /Name 3.5 ");
  std::int32_t type = -1;
  const std::int32_t any = ETT_Any;
  // With false as the third argument the token is read past but not made, so the result is null
  // for a good token too. Only the type tells what was read.
  EXPECT_EQ(CToken::Try_Load_Token(input, any, false, type), nullptr);
  EXPECT_EQ(type, ETT_Literal_String);
  EXPECT_EQ(CToken::Try_Load_Token(input, any, false, type), nullptr);
  EXPECT_EQ(type, ETT_Name);
  EXPECT_EQ(CToken::Try_Load_Token(input, any, false, type), nullptr);
  EXPECT_EQ(type, ETT_Real);
  // The type still holds ETT_Real from the last read, so it is set back; otherwise the check below
  // could not tell an untouched value from a stale one.
  type = -1;
  EXPECT_EQ(CToken::Try_Load_Token(input, any, false, type), nullptr);
  EXPECT_EQ(type, -1);  // only white space was left: untouched
}

TEST(TokenizerTest, PeekConsumesNothingAndPassReportsTheEnd) {
  MemoryInputBuffer obj = Buffer("obj 5");
  // Peeking needs both the type and the keyword to match, with EKW_Any accepting each keyword. The
  // position stays at 0 through all four calls, so the read afterwards still gets "obj".
  EXPECT_TRUE(CToken::Peek_Token(obj, ETT_Keyword, EKW_Obj));
  EXPECT_TRUE(CToken::Peek_Token(obj, ETT_Keyword, EKW_Any));
  EXPECT_FALSE(CToken::Peek_Token(obj, ETT_Keyword, EKW_EndObj));
  EXPECT_FALSE(CToken::Peek_Token(obj, ETT_Int, EKW_Any));
  EXPECT_EQ(obj.GetPosition(), 0);
  EXPECT_EQ(ReadOne(obj, ETT_Any), "keyword 3");

  MemoryInputBuffer endobj = Buffer("endobj");
  // The word is compared whole: "endobj" ends in "obj" but is not that keyword.
  EXPECT_FALSE(CToken::Peek_Token(endobj, ETT_Keyword, EKW_Obj));
  EXPECT_EQ(ReadOne(endobj, ETT_Any), "keyword 1");

  // Errors while peeking count as "no", and the position is kept.
  MemoryInputBuffer broken = Buffer("T* 1");
  EXPECT_FALSE(CToken::Peek_Token(broken, ETT_Keyword, EKW_Any));
  EXPECT_EQ(broken.GetPosition(), 0);

  MemoryInputBuffer pass = Buffer("R ");
  // Pass_Token has three outcomes: true when the expected type was read, false when only white
  // space was left, and an exception for a token of another type. Callers must therefore not take
  // false for a wrong token.
  EXPECT_TRUE(CToken::Pass_Token(pass, ETT_R));
  EXPECT_FALSE(CToken::Pass_Token(pass, ETT_R));
  MemoryInputBuffer wrong = Buffer("/N");
  EXPECT_THROW(CToken::Pass_Token(wrong, ETT_R), CToken_Exception);

  // Pass_Keyword consumes the token either way and swallows errors.
  MemoryInputBuffer keywords = Buffer("obj T* endstream");
  // The first call reads "obj", which is not "stream"; the second reads "T*", whose error turns
  // into false; the third finds "endstream". Had the failed calls kept their position, the third
  // would have met "obj" again.
  EXPECT_FALSE(CToken::Pass_Keyword(keywords, EKW_Stream));
  EXPECT_FALSE(CToken::Pass_Keyword(keywords, EKW_EndStream));
  EXPECT_TRUE(CToken::Pass_Keyword(keywords, EKW_EndStream));
}

// Object syntax keeps integers to 64 bits: within that range both spellings of a value read to
// the same float; beyond it the integer saturates.
TEST(TokenizerTest, IntegersAndRealsOfOneValueReadAlike) {
  // 16777217 is 2^24 + 1, which a float cannot hold, so it rounds to 16777216; both paths must
  // round alike. The last two rows are the ends of the 64-bit range, where the integer is still
  // exact before it is converted.
  const struct {
    std::string digits;
    float value;
  } cases[] = {
      {"2147483647", 2147483647.0f},
      {"2147483648", 2147483648.0f},
      {"-2147483649", -2147483649.0f},
      {"16777217", 16777217.0f},
      {"51184700950182", 51184700950182.0f},
      {"9223372036854775807", 9223372036854775807.0f},
      {"-9223372036854775808", -9223372036854775808.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digits);
    ScannedToken integer;
    // The space marks the end of the number, so neither reader runs into the end of the data while
    // still reading digits.
    MemoryInputBuffer integerText = Buffer(c.digits + " ");
    ASSERT_TRUE(Tokenizer::Next(integerText, ETT_Int, integer, false));
    ScannedToken real;
    MemoryInputBuffer realText = Buffer(c.digits + ".0 ");
    ASSERT_TRUE(Tokenizer::Next(realText, ETT_Real, real, false));
    EXPECT_EQ(static_cast<float>(integer.intValue), c.value);
    EXPECT_EQ(real.realValue, c.value);
  }
}

TEST(TokenizerTest, LoadTokenIntReadsPlainIntegers) {
  struct IntCase {
    std::string input;
    bool ok;
    std::int64_t value;
    std::string rest;  // the next token after a successful read
  };
  // Unlike Load_Token, this reader takes "%%EOF" for an ordinary comment and reads on to the
  // number after it. A real, a word, or input with no number left gives false and not an
  // exception.
  const IntCase cases[] = {
      {" 123 0 R", true, 123, "int 0"},
      {"-42 ", true, -42, "end"},
      {"\r\n+17/N", true, 17, "error 30 Unknown Keyword"},  // the byte after the digits is consumed
      {"007 ", true, 7, "end"},
      {"7.5", false, 0, ""},
      {"abc", false, 0, ""},
      {".5", false, 0, ""},
      {"   ", false, 0, ""},
      {"123456789012345 ", true, 123456789012345, "end"},
      {"-12345678901234 ", true, -12345678901234, "end"},
      // Comments stand where white space may, as before each object of some office suites' files.
      {"% object 4\n4 0 obj", true, 4, "int 0"},
      {"%a\r%b\r\n 12 ", true, 12, "end"},
      {"%%EOF\n5 ", true, 5, "end"},
      {"% only a comment", false, 0, ""},
      {"% a comment\n", false, 0, ""},
      {"%\n-3 ", true, -3, "end"},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.input);
    MemoryInputBuffer input = Buffer(c.input);
    std::int64_t value = -1;
    EXPECT_EQ(CToken::Load_Token_Int(input, value), c.ok);
    // After a failed read neither the value nor the position is checked, so callers should rely on
    // neither.
    if (!c.ok) continue;
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(ReadOne(input, ETT_Any), c.rest);
  }

  // The limit here is 15 characters with the sign, well below the 31 of Load_Token:
  // "123456789012345" and "-12345678901234" are read in the table above, and one more digit on
  // either raises.
  for (const std::string text : {"1234567890123456", "-123456789012345"}) {
    MemoryInputBuffer input = Buffer(text);
    std::int64_t value;
    try {
      CToken::Load_Token_Int(input, value);
      ADD_FAILURE() << text << ": nothing raised";
    } catch (const CToken_Exception& ex) {
      EXPECT_EQ(ex.GetErrorCode(), 29);
      EXPECT_EQ(MessageOf(ex), "Token too long");
    }
  }

  // 4294967297 is 2^32 + 1. Load_Int reads it as 64 bits and hands on the low 32, which are 1,
  // while still returning true; a caller that must refuse larger numbers has to use Load_Token_Int
  // and check the range.
  MemoryInputBuffer wide = Buffer("4294967297 ");
  std::int32_t low = 0;
  EXPECT_TRUE(CToken::Load_Int(wide, low));
  EXPECT_EQ(low, 1);
}

TEST(TokenizerTest, HexDigitsDecodeInPairs) {
  // Digits are taken two at a time, 48 65 6C giving "Hel", and a single last digit counts as the
  // high half, so C becomes C0. White space between the digits of a pair is skipped: "4 1>" is 41,
  // "A". Empty text gives an empty string, but a lone ">" raises.
  EXPECT_EQ(CToken::Load_Hex_String("48656C")->GetBytes(), "Hel");
  EXPECT_EQ(CToken::Load_Hex_String("ABC")->GetBytes(), "\xAB\xC0");
  EXPECT_EQ(CToken::Load_Hex_String("")->GetLength(), 0u);
  EXPECT_EQ(CToken::Load_Hex_String("4 1>")->GetBytes(), "A");
  EXPECT_THROW(CToken::Load_Hex_String(">"), CToken_Exception);
}

TEST(TokenizerTest, KeywordTokensComeFromTheTable) {
  EXPECT_EQ(CToken_Keyword("xref").GetCode(), EKW_XRef);
  EXPECT_EQ(CToken_Keyword("startxref").GetCode(), EKW_StartXRef);
  try {
    // BT is an operator of page content and not a keyword of the file's structure, so the table
    // does not hold it and the constructor itself raises.
    CToken_Keyword("BT");
    ADD_FAILURE() << "nothing raised";
  } catch (const CToken_Exception& ex) {
    EXPECT_EQ(ex.GetErrorCode(), 30);
    EXPECT_EQ(MessageOf(ex), "Unknown Keyword");
  }
}

TEST(TokenizerTest, LongCommentRunsNeedNoStack) {
  std::string text;
  // 200000 comments stand before the number. A reader that called itself once for each comment
  // would need as many stack frames; this input passes only if comments are skipped in a loop.
  for (int i = 0; i < 200000; ++i) text += "%x\n";
  text += "9 ";
  MemoryInputBuffer input = Buffer(text);
  EXPECT_EQ(ReadOne(input, ETT_Any), "int 9");
}

}  // namespace
}  // namespace tokenizer_test
