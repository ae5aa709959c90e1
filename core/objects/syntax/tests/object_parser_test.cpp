// The object parser: values, arrays, dictionaries with the "n g R" look-ahead, the nesting
// bound, stream descriptions with a checked Length, and string decryption.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/file_handle.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/model/pdf_object_number.h"
#include "core/objects/syntax/file_input_buffer.h"
#include "core/objects/syntax/memory_input_buffer.h"
#include "core/objects/syntax/object_parser.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace object_parser_test {
namespace {

using namespace Core;
using namespace std::string_literals;

MemoryInputBuffer Buffer(const std::string& text) { return MemoryInputBuffer(text.data(), text.size()); }

std::string MessageOf(const CCore_Exception& ex) {
  const std::string text = ex.what();
  const std::string head = "Message: ";
  if (text.rfind(head, 0) != 0) return text;
  return text.substr(head.size(), text.find('\n') - head.size());
}

std::string Written(PDFObject& object) {
  CMemory_Output_Buffer out;
  object.Save(out);
  return out.GetString();
}

// Resolves references from a fixed table, as the file would.
class TableSource : public IObjectSource {
 public:
  std::map<std::int32_t, std::unique_ptr<PDFObject>> objects;

  PDFObject* LoadObjByRef(const PDFObjectReference& reference) override {
    const auto found = objects.find(reference.GetNumber());
    return found == objects.end() ? nullptr : found->second.get();
  }
  bool EnsureStreamLoaded(PDFObjectStream&) override { return false; }
};

// Parses one object from the text as the file reader does; the result written back, or
// "error <code> <message>".
std::string Parse(const std::string& text, ObjectParser& parser) {
  MemoryInputBuffer input = Buffer(text);
  try {
    auto object = parser.Load_Object(input, 12, 0);
    return object ? Written(*object) : "nothing";
  } catch (const CToken_Exception& ex) {
    return "error " + std::to_string(ex.GetErrorCode()) + " " + MessageOf(ex);
  }
}

TEST(ObjectParserTest, ParsesEveryListedInput) {
  struct Case {
    std::string input;
    std::string result;
  };
  const Case cases[] = {
      {"<</A 1 0 R /B 2>>", "<</A 1 0 R/B 2>>"},
      {"[1 2 3]", "[1 2 3]"},
      {"[1 0 R 2]", "[1 0 R 2]"},
      {"[1 2 R]", "[1 2 R]"},
      {"[1 2 3 R 4]", "[1 2 3 R 4]"},
      {"[1 2 R 3 4 R]", "[1 2 R 3 4 R]"},
      {"[1 2 /N]", "[1 2 /N]"},
      {"<</A 1 2 /B 3>>", "<</A 1/B 3>>"},
      {"<</A 1 /A 2>>", "<</A 2>>"},
      {"<</B 1 /A 2 /B 3 /AA 4 /A 5>>", "<</A 5/AA 4/B 3>>"},
      {"<</#E9 1 /a 2 /B 3 /#01 4>>", "<</#01 4/B 3/a 2/#e9 1>>"},
      {"<</A>>", "<<>>"},
      {"<< 5 6 >>", "<<>>"},
      // One bad token costs itself (or its entry); the rest of the object stays.
      {"<</A junk /B 2>>", "<</B 2>>"},
      {"<<junk /Type /Catalog /Pages 2 0 R>>", "<</Pages 2 0 R/Type/Catalog>>"},
      {"<</A [1 junk 2] /B <</C ]>> /D 4>>", "<</A[1 2]/B<<>>/D 4>>"},
      {"<</A [1 >> 2] /B 3>>", "<</A[1 2]/B 3>>"},
      {"<</A (x) ] /B [/C] <</D 1>> /E 5>>", "<</A(x)/B[/C]/E 5>>"},
      {"<</A /Im#1/B /D#>>", "<</A/Im#10/B/D>>"},
      // A keyword of the file's structure ends an unfinished dictionary.
      {"<</A 1 endobj 4 0 obj <</B 2>>", "error 27 Dictionary Name no found"},
      {"<</A 1 2 ", "error 27 Dictionary end not found"},
      {"<</A (x)", "error 27 Dictionary end not found"},
      {"<</A ", "error 27 Cannot load token"},
      {"<</A /B", "error 27 Unexpected end of token dictionary"},
      {"[1 2 ", "error 27 Load Token"},
      {"[1 2", "error 27 Unfinished array token"},
      {"[1 ]]", "[1]"},
      {"]", "error 26 Cannot make object from token"},
      {">>", "error 26 Cannot make object from token"},
      {"R", "error 26 Cannot make object from token"},
      {"%%EOF", "error 26 Cannot make object from token"},
      {"[/A R]", "error 26 Cannot make object from token"},
      {"<</Kids [3 0 R 4 0 R] /Count 2 /Type /Pages>>", "<</Count 2/Kids[3 0 R 4 0 R]/Type/Pages>>"},
      {"<</A<</B[<41>(x)true false null 1.5 -2 /N]>>>>", "<</A<</B[<41> (x) true false null 1.5 -2 /N]>>>>"},
      {"<</A %comment\n 1 0 R>>", "<</A 1 0 R>>"},
      {"[1 %c\n 0 %c\n R]", "[1 0 R]"},
      {"  42  ", "42"},
      {"   ", "nothing"},
      {"<</Type /XRef>> trailer", "<</Type/XRef>>"},
  };
  ObjectParser parser;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Parse(c.input, parser), c.result);
  }
}

// A real read is written back as it was read where seven fraction digits hold it, and again the
// same way on every later save; past seven digits it is rounded once, halves away from zero.
TEST(ObjectParserTest, RealsReadAreWrittenBackAsRead) {
  const struct {
    const char* input;
    const char* written;
  } cases[] = {
      {"0.902", "0.902"},
      {"841.89", "841.89"},
      {"595.276", "595.276"},
      {"0.9020001", "0.9020001"},
      {"-12.5", "-12.5"},
      {"+.5", "0.5"},
      {"-.25", "-0.25"},
      {"7.", "7.0"},
      {"-0.0", "0.0"},
      {"000123.4500", "123.45"},
      {"0.12345678", "0.1234568"},
      {"0.00390625", "0.0039063"},
      {"0.99999996", "1.0"},
      {"-0.00000004", "0.0"},
      {"12345678901234567890123456.5", "12345678901234568244756480.0"},
      {"16777217.1", "16777217.1"},
      {".", "0.0"},
      {"-.", "0.0"},
  };
  ObjectParser parser;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::string text = c.input;
    for (int save = 0; save < 10; ++save) text = Parse(text, parser);
    EXPECT_EQ(text, c.written);
  }
  // A real set from a computed value is written from that value.
  PDFObjectReal read(0.902f, 0.902);
  read.SetValue(0.25f);
  EXPECT_EQ(Written(read), "0.25");
}

TEST(ObjectParserTest, ValuesFromTokensMatchTheirKinds) {
  ObjectParser parser;
  MemoryInputBuffer input = Buffer("obj");
  const std::unique_ptr<CToken> keyword = CToken::Load_Token(input, ETT_Any);
  const auto object = parser.Get_Obj_From_Token(input, *keyword, 0, 0, {});
  ASSERT_EQ(object->GetType(), EPOT_Keyword);
  EXPECT_EQ(static_cast<const PDFObjectKeyword&>(*object).GetCode(), EKW_Obj);

  MemoryInputBuffer array = Buffer("[(a) /b 7]");
  const auto open = CToken::Load_Token(array, ETT_Any);
  EXPECT_EQ(Written(*parser.Get_Obj_From_Token(array, *open, 0, 0, {})), "[(a) /b 7]");

  MemoryInputBuffer dictionary = Buffer("/K 1>>");
  EXPECT_EQ(Written(*parser.Load_Dictionary(dictionary, 0, 0)), "<</K 1>>");
  MemoryInputBuffer elements = Buffer("1 2]");
  EXPECT_EQ(Written(*parser.Load_Array(elements, 0, 0)), "[1 2]");
}

TEST(ObjectParserTest, NestingIsBounded) {
  ObjectParser parser;
  const int limit = ObjectParser::kMaxNesting;
  EXPECT_EQ(Parse(std::string(limit, '[') + std::string(limit, ']'), parser),
            std::string(limit, '[') + std::string(limit, ']'));
  // Deeper values are passed over whole, without going deeper on the stack; the rest stays.
  EXPECT_EQ(Parse(std::string(limit + 1, '[') + std::string(limit + 1, ']'), parser),
            std::string(limit, '[') + std::string(limit, ']'));
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<</A [";
  for (int i = 0; i < 100000; ++i) deep += "] >>";
  EXPECT_NE(Parse("<</Type /Page /B " + deep + " /Contents 4 0 R>>", parser).find("/Contents 4 0 R/Type/Page>>"),
            std::string::npos);

  std::string dictionaries;
  for (int i = 0; i < 100000; ++i) dictionaries += "<</A ";
  EXPECT_EQ(Parse(dictionaries, parser), "error 27 Unexpected end of nested value");
  EXPECT_EQ(Parse(std::string(100000, '[') + "[<</A [", parser), "error 27 Unexpected end of nested value");
}

// Records each decryption and marks the string, so that tests see which strings were touched.
class MarkingDecryptor : public IStringDecryptor {
 public:
  std::vector<std::string> calls;

  void Decrypt(PDFObjectString& string, std::int32_t number, std::uint16_t generation) override {
    calls.push_back(string.GetBytes() + "@" + std::to_string(number) + "/" + std::to_string(generation));
    string.SetBytes("d-" + string.GetBytes());
  }
};

TEST(ObjectParserTest, StringsAreDecryptedWithTheirObjectsNumbers) {
  MarkingDecryptor decryptor;
  ObjectParser parser(nullptr, &decryptor);
  MemoryInputBuffer input = Buffer("<</A (x) /Contents <41> /C <</Contents (y)>> /D [<42> (z)] /E /N /F <43>>>");
  const auto object = parser.Load_Object(input, 7, 2);
  // A hexadecimal Contents outside a signature dictionary is decrypted once its dictionary ends.
  EXPECT_EQ(Written(*object), "<</A(d-x)/C<</Contents(d-y)>>/Contents<642d41>/D[<642d42> (d-z)]/E/N/F<642d43>>>");
  EXPECT_EQ(decryptor.calls, (std::vector<std::string>{"x@7/2", "y@7/2", "B@7/2", "z@7/2", "C@7/2", "A@7/2"}));

  // The trailer is parsed with number 0, which the security handler leaves alone.
  decryptor.calls.clear();
  MemoryInputBuffer trailer = Buffer("<</ID [<01> <02>]>>");
  parser.Load_Object(trailer, 0, 0);
  EXPECT_EQ(decryptor.calls, (std::vector<std::string>{"\x01@0/0", "\x02@0/0"}));
}

struct StreamResult {
  std::int64_t dataPosition = -1;
  std::int64_t length = -1;
  std::string after;  // the text from the input's position on
  std::string error;
};

StreamResult ParseStreamFrom(InputBuffer& input, const std::string& text, IObjectSource* source) {
  ObjectParser parser(source);
  StreamResult result;
  try {
    auto object = parser.Load_Object(input, 4, 0);
    if (!object || object->GetType() != EPOT_Stream) {
      result.error = "not a stream";
      return result;
    }
    auto& stream = static_cast<PDFObjectStream&>(*object);
    result.dataPosition = static_cast<std::int64_t>(stream.GetDataPosition());
    result.length = stream.GetLength();
    EXPECT_TRUE(stream.IsLengthKnown());
    EXPECT_EQ(stream.GetState(), StreamState::NotLoaded);
    EXPECT_FALSE(stream.HasData());
    EXPECT_EQ(stream.GetObjectNumber(), 4);
    result.after = text.substr(static_cast<std::size_t>(input.GetPosition()));
  } catch (const CToken_Exception& ex) {
    result.error = std::to_string(ex.GetErrorCode()) + " " + MessageOf(ex);
  }
  return result;
}

// The stream read from memory, and from a file in blocks of several sizes, which must agree.
StreamResult ParseStream(const std::string& text, IObjectSource* source = nullptr) {
  MemoryInputBuffer memory = Buffer(text);
  const StreamResult result = ParseStreamFrom(memory, text, source);
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder / "stream", text);
  FileHandle file;
  EXPECT_TRUE(file.Open(folder / "stream", true));
  for (const std::int32_t blockSize : {1, 5, 4096}) {
    SCOPED_TRACE("file blocks of " + std::to_string(blockSize));
    FileInputBuffer input(&file, 0, blockSize);
    const StreamResult fromFile = ParseStreamFrom(input, text, source);
    EXPECT_EQ(fromFile.error, result.error);
    EXPECT_EQ(fromFile.dataPosition, result.dataPosition);
    EXPECT_EQ(fromFile.length, result.length);
    EXPECT_EQ(fromFile.after, result.after);
  }
  return result;
}

TEST(ObjectParserTest, StreamLengthIsCheckedAndSearchedWhenWrong) {
  const std::string data = "line one\nline two\n(unbalanced <<";
  const auto dataLength = static_cast<std::int64_t>(data.size());
  const std::string tail = "\r\nendstream\r\nendobj";
  auto streamWith = [&](const std::string& lengthEntry) {
    return "<</Filter /FlateDecode " + lengthEntry + ">>\r\nstream\r\n" + data + tail;
  };

  // Correct: the data follows the end of line after "stream", and the length stands.
  StreamResult ok = ParseStream(streamWith("/Length " + std::to_string(dataLength)));
  EXPECT_EQ(ok.error, "");
  EXPECT_EQ(ok.length, dataLength);
  EXPECT_EQ(ok.after, "\r\nendobj");

  // 10 bytes too short or too long, negative, far too long, missing: the length becomes the
  // distance to the white space before endstream.
  for (const std::string& entry :
       {"/Length " + std::to_string(dataLength - 10), "/Length " + std::to_string(dataLength + 10), "/Length -5"s,
        "/Length 99999999"s, ""s}) {
    SCOPED_TRACE(entry);
    const std::string text = streamWith(entry);
    const std::int64_t start = static_cast<std::int64_t>(text.find("stream\r\n")) + 8;
    StreamResult searched = ParseStream(text);
    EXPECT_EQ(searched.error, "");
    EXPECT_EQ(searched.dataPosition, start);
    EXPECT_EQ(searched.length, dataLength);
    EXPECT_EQ(searched.after, tail);
  }

  // An indirect Length: an integer gives the length, anything else 0 and the search decides.
  TableSource source;
  source.objects[9] = std::make_unique<PDFObjectInt>(dataLength);
  source.objects[10] = std::make_unique<PDFObjectName>("Name");
  StreamResult indirect = ParseStream(streamWith("/Length 9 0 R"), &source);
  EXPECT_EQ(indirect.dataPosition, static_cast<std::int64_t>(streamWith("/Length 9 0 R").find("stream\r\n")) + 8);
  EXPECT_EQ(indirect.length, dataLength);
  EXPECT_EQ(indirect.after, "\r\nendobj");
  StreamResult toName = ParseStream(streamWith("/Length 10 0 R"), &source);
  EXPECT_EQ(toName.length, dataLength);
  EXPECT_EQ(toName.after, tail);
  StreamResult unresolved = ParseStream(streamWith("/Length 11 0 R"), &source);
  EXPECT_EQ(unresolved.length, dataLength);
  source.objects[9] = std::make_unique<PDFObjectInt>(42);
  StreamResult fortyTwo = ParseStream("<</Length 9 0 R>>stream\n" + std::string(42, 'x') + "endstream\n", &source);
  EXPECT_EQ(fortyTwo.length, 42);
  EXPECT_EQ(fortyTwo.after, "\n");
}

TEST(ObjectParserTest, StreamSearchSkipsACommentLineBeforeEndstream) {
  // The last data line is a comment: it is skipped as the next token is looked for, so it is
  // not part of the data, and neither is the line break before it.
  const std::string text = "<</Length 3>>\nstream\nabc def\n% a comment line\nendstream";
  StreamResult result = ParseStream(text);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.length, 7);
  EXPECT_EQ(result.after, "\n% a comment line\nendstream");

  // Text that merely contains "endstream" does not end the data.
  StreamResult inside = ParseStream("<<>>stream\nxendstreamx endstream2 endstream\n");
  EXPECT_EQ(inside.length, 11);  // up to the space before "endstream2": a digit 2 ends a keyword
  EXPECT_EQ(inside.after, " endstream2 endstream\n");
}

TEST(ObjectParserTest, StreamErrors) {
  EXPECT_EQ(ParseStream("<</Length 3>>stream\nabc").error, "27 Unexpected end of token stream");
  EXPECT_EQ(ParseStream("<</Length 3>>stream\nabc%endstreamx").error, "27 Unexpected end of token stream");
  EXPECT_EQ(ParseStream("<<>>stream").error, "27 Unexpected end of token stream");

  ObjectParser parser;
  MemoryInputBuffer notStream = Buffer("endobj");
  try {
    parser.Load_Stream_Description(notStream, PDFObjectDictionary());
    ADD_FAILURE() << "nothing raised";
  } catch (const CToken_Exception& ex) {
    EXPECT_EQ(ex.GetErrorCode(), 25);
    EXPECT_EQ(MessageOf(ex), "Wrong token instead of obj");
  }
}

// The definition the search must meet: the first position from which the next token, read by
// the tokenizer, is endstream.
std::int64_t FirstEndstreamByPeeking(const std::string& data) {
  for (std::size_t p = 0; p < data.size(); ++p) {
    MemoryInputBuffer input = Buffer(data);
    input.Skip(static_cast<std::uint32_t>(p));
    if (CToken::Peek_Token(input, ETT_Keyword, EKW_EndStream)) return static_cast<std::int64_t>(p);
  }
  return -1;
}

TEST(ObjectParserTest, StreamSearchAgreesWithPeekingAtEveryByte) {
  const std::vector<std::string> fragments = {"endstream", "endstream", "%", "%%EOF", "\n", "\r", " ",   "x",     "e",
                                              "end",       "(",         ")", "1",     "/",  "<",  "\0"s, "stream"};
  std::mt19937 random(20240611);
  for (int round = 0; round < 3000; ++round) {
    std::string data;
    const int count = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) data += fragments[random() % fragments.size()];
    MemoryInputBuffer input = Buffer(data);
    ASSERT_EQ(Tokenizer::FindStreamEnd(input), FirstEndstreamByPeeking(data)) << "data: " << data;
  }
}

TEST(ObjectParserTest, StreamSearchIsLinearOnHostileData) {
  // Every byte opens a literal string that never closes: peeking at each byte would read to the
  // end each time. One forward pass finds the end at once.
  std::string data(4 << 20, '(');
  data += "\nendstream";
  MemoryInputBuffer input = Buffer(data);
  EXPECT_EQ(Tokenizer::FindStreamEnd(input), static_cast<std::int64_t>(data.size() - 10));
}

}  // namespace
}  // namespace object_parser_test
