/*
 * Builds PDF objects in memory, saves them into an output buffer and compares the result with
 * literal PDF text. Most cases sit in one table of factories: the loop makes a fresh object,
 * passes it through Saved and checks the bytes, so number formatting, escaping, key order and
 * spacing are pinned down together. Two further tests cover what a table of bytes cannot show: an
 * object kind that throws when saved, and signature placeholders that record where they were
 * written. That position record is shared between an object and its clones, so the order of saves
 * matters there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/model/pdf_objects.h"

namespace pdf_object_save_test {
namespace {

using namespace Core;
using namespace std::string_literals;

// The buffer is new for each call, so output starts at position 0 and nothing leaks from one case
// into the next. An exception from Save passes straight through, which the keyword test depends
// on.
std::string Saved(PDFObject& object) {
  CMemory_Output_Buffer out;
  object.Save(out);
  return out.GetString();
}

// Takes factories instead of finished objects because the elements of an initializer list are
// const: a unique_ptr inside one could not be moved out, while a std::function can still be
// called. Each factory runs once, and the dictionary takes over its result.
std::unique_ptr<PDFObjectDictionary> Dict(
    std::initializer_list<std::pair<const char*, std::function<std::unique_ptr<PDFObject>()>>> entries) {
  auto dict = std::make_unique<PDFObjectDictionary>();
  for (const auto& [key, make] : entries) dict->Set(key, make());
  return dict;
}

// Arguments are captured by value, so the factory can run long after Make has returned. A string
// literal is deduced as const char* and stops at its first NUL; rows with an embedded NUL
// therefore pass a std::string through the s suffix.
template <class T, class... Args>
std::function<std::unique_ptr<PDFObject>()> Make(Args... args) {
  return [=] { return std::make_unique<T>(args...); };
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The numbers are stored as reals even when whole, so 612 is written as 612.0 in the page
// dictionary case.
std::unique_ptr<PDFObjectArray> Rect(float l, float b, float r, float t) {
  auto array = std::make_unique<PDFObjectArray>();
  for (float v : {l, b, r, t}) array->Add(std::make_unique<PDFObjectReal>(v));
  return array;
}

TEST(PDFObjectSaveTest, EveryKindWritesItsExactBytes) {
  const struct {
    const char* what;
    std::function<std::unique_ptr<PDFObject>()> make;
    // A std::string and not a char pointer, because the raw bytes row expects a NUL in the middle
    // and the comparison must cover what follows it.
    std::string bytes;
  } cases[] = {
      {"true", Make<PDFObjectBool>(true), "true"},
      {"false", Make<PDFObjectBool>(false), "false"},
      {"zero", Make<PDFObjectInt>(0), "0"},
      {"negative int", Make<PDFObjectInt>(-42), "-42"},
      {"64-bit int", Make<PDFObjectInt>(-9223372036854775807 - 1), "-9223372036854775808"},
      {"real 1", Make<PDFObjectReal>(1.0f), "1.0"},
      {"real", Make<PDFObjectReal>(-0.5f), "-0.5"},
      {"NaN real", Make<PDFObjectReal>(std::nanf("")), "0.0"},
      {"null", Make<PDFObjectNull>(), "null"},
      {"name", Make<PDFObjectName>("Type"), "/Type"},
      {"name with space", Make<PDFObjectName>("A B"), "/A#20B"},
      {"name with high byte", Make<PDFObjectName>("\xE9"), "/#e9"},
      {"name with slash", Make<PDFObjectName>("a/b"), "/a#2fb"},
      {"name of delimiters", Make<PDFObjectName>("%#()<>{}[]x~!"), "/#25#23#28#29#3c#3e#7b#7d#5b#5dx~!"},
      {"name with NUL and DEL", Make<PDFObjectName>("\0\x7f"s), "/#00#7f"},
      {"empty name", Make<PDFObjectName>(""), "/ "},
      {"literal", Make<PDFObjectLiteral>("Hello"), "(Hello)"},
      {"literal escapes", Make<PDFObjectLiteral>("a(b)c\\"), "(a\\(b\\)c\\\\)"},
      {"literal unbalanced", Make<PDFObjectLiteral>(")("), "(\\)\\()"},
      {"literal line ends", Make<PDFObjectLiteral>("1\n2\r3"), "(1\\n2\\r3)"},
      {"literal raw bytes", Make<PDFObjectLiteral>("\t\f\0\x80\xff"s), "(\t\f\0\x80\xff)"s},
      {"empty literal", Make<PDFObjectLiteral>(""), "()"},
      {"hex string", Make<PDFObjectHexString>("\x01\xAB\xff\x10"s), "<01abff10>"},
      {"empty hex string", [] { return std::make_unique<PDFObjectHexString>(nullptr, 5); }, "<>"},
      {"long hex string", Make<PDFObjectHexString>(std::string(300, '\x5a')), "<" + Repeat("5a", 300) + ">"},
      {"reference", Make<PDFObjectReference>(4, 0), "4 0 R"},
      {"largest reference", Make<PDFObjectReference>(8388607, 65535), "8388607 65535 R"},
      {"reference 0", Make<PDFObjectReference>(0, 0), "null"},
      {"reference past the limit", Make<PDFObjectReference>(8388608, 0), "null"},
      {"negative reference", Make<PDFObjectReference>(-1, 0), "null"},
      {"empty array", Make<PDFObjectArray>(), "[]"},
      {"empty dictionary", Make<PDFObjectDictionary>(), "<<>>"},
      {"array of kinds",
       [] {
         // Array elements are separated by one space even where a delimiter would do, as in "/a
         // (x)" and "R []". Dictionaries pack tighter, so the two writers cannot share one spacing
         // rule.
         auto a = std::make_unique<PDFObjectArray>();
         a->Add(std::make_unique<PDFObjectInt>(1));
         a->Add(std::make_unique<PDFObjectName>("a"));
         a->Add(std::make_unique<PDFObjectLiteral>("x"));
         a->Add(std::make_unique<PDFObjectReference>(3, 1));
         a->Add(std::make_unique<PDFObjectArray>());
         a->Add(std::make_unique<PDFObjectReal>(2.5f));
         return a;
       },
       "[1 /a (x) 3 1 R [] 2.5]"},
      {"dictionary spacing",
       [] {
         // The keys go in as Count, Open, X, P, S and come out sorted. A space follows a key when
         // its value starts with a regular character, as in "/Count 3", and is left out before a
         // delimiter, as in "/S/GoTo". A null value keeps its entry.
         return Dict({{"Count", Make<PDFObjectInt>(3)},
                      {"Open", Make<PDFObjectBool>(true)},
                      {"X", Make<PDFObjectNull>()},
                      {"P", Make<PDFObjectReference>(4, 0)},
                      {"S", Make<PDFObjectName>("GoTo")}});
       },
       "<</Count 3/Open true/P 4 0 R/S/GoTo/X null>>"},
      {"page dictionary",
       [] {
         auto d = Dict({{"Type", Make<PDFObjectName>("Page")}, {"Parent", Make<PDFObjectReference>(3, 0)}});
         d->Set("MediaBox", Rect(0, 0, 612, 792));
         return d;
       },
       "<</MediaBox[0.0 0.0 612.0 792.0]/Parent 3 0 R/Type/Page>>"},
      {"delimited values",
       [] {
         // Values that open with a delimiter of their own ([, <<, <, () follow the key directly,
         // while the number and the real need the space. The key "K y" is escaped like a name
         // value and becomes /K#20y.
         auto d = Dict({{"L", Make<PDFObjectLiteral>("t")},
                        {"H", Make<PDFObjectHexString>("\x01"s)},
                        {"D", Make<PDFObjectDictionary>()},
                        {"A", Make<PDFObjectArray>()},
                        {"R", Make<PDFObjectReal>(1.5f)},
                        {"K y", Make<PDFObjectInt>(1)}});
         return d;
       },
       "<</A[]/D<<>>/H<01>/K#20y 1/L(t)/R 1.5>>"},
      {"unwritable reference keeps its key's value",
       [] {
         // Object number 0 cannot be referenced, so the value turns into null. The key P must
         // still get a value, or the following /Q would be read as the value of P and shift the
         // pairs.
         return Dict({{"P", Make<PDFObjectReference>(0, 0)}, {"Q", Make<PDFObjectInt>(1)}});
       },
       "<</P null/Q 1>>"},
      {"keys in byte order",
       [] {
         // Order is by unsigned byte and not by alphabet: B (0x42) comes before a (0x61), the
         // prefix "a" before "ab", and 0xC3 last. A comparison of signed chars would put 0xC3
         // first.
         return Dict({{"b", Make<PDFObjectInt>(1)},
                      {"\xC3", Make<PDFObjectInt>(2)},
                      {"B", Make<PDFObjectInt>(3)},
                      {"ab", Make<PDFObjectInt>(4)},
                      {"a", Make<PDFObjectInt>(5)}});
       },
       "<</B 3/a 5/ab 4/b 1/#c3 2>>"},
      {"indirect object",
       [] { return std::make_unique<PDFObjectIndirect>(7, 2, std::make_shared<PDFObjectDictionary>()); },
       "7 2 obj\r\n<<>>\r\nendobj\r\n"},
      {"indirect object 0", [] { return std::make_unique<PDFObjectIndirect>(0, 0, std::make_shared<PDFObjectNull>()); },
       ""},
      {"indirect object past the limit",
       [] { return std::make_unique<PDFObjectIndirect>(8388608, 0, std::make_shared<PDFObjectNull>()); }, ""},
  };
  for (const auto& c : cases) {
    auto object = c.make();
    EXPECT_EQ(Saved(*object), c.bytes) << c.what;
  }
}

TEST(PDFObjectSaveTest, KeywordCannotBeWritten) {
  PDFObjectKeyword keyword(7);
  try {
    // The returned string is ignored, since Save has to throw before there is one. Reaching the
    // next line is the failure.
    Saved(keyword);
    FAIL() << "keyword was written";
  } catch (const CCore_Exception& ex) {
    EXPECT_EQ(ex.GetErrorCode(), 1);
    const std::string text = ex.what();
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test;
    // the function name is looked for anywhere in the text.
    EXPECT_EQ(text.rfind("Message: Object keyword save is not implemented yet\n", 0), 0u) << text;
    EXPECT_NE(text.find("In function: Core::PDFObjectKeyword::Save\n"), std::string::npos) << text;
  }
}

TEST(PDFObjectSaveTest, SignaturePlaceholdersRecordTheirOffsetAlsoThroughClones) {
  PDFObjectDictionary signature;
  signature.Set("Type", PDFObjectName("Sig"));
  // Four NUL bytes become eight hex digits, ten characters with the angle brackets. The length 10
  // used in the substr check below comes from here.
  signature.Set("Contents", std::make_unique<PDFObjectHexSignature>(std::string(4, '\0')));
  auto byteRange = std::make_unique<PDFObjectArraySignature>();
  for (int i = 0; i < 4; ++i) byteRange->Add(PDFObjectInt(0));
  signature.Set("ByteRange", std::move(byteRange));

  // The creator keeps the position records; the dictionary and its clone share them.
  const auto contentsRecord = static_cast<PDFObjectHexSignature*>(signature.Get("Contents"))->GetPositionRecord();
  // The records are fetched through Get, after Set, so they belong to the objects the dictionary
  // really holds.
  const auto rangeRecord = static_cast<PDFObjectArraySignature*>(signature.Get("ByteRange"))->GetPositionRecord();
  EXPECT_EQ(contentsRecord->offset, 0u);

  auto clone = signature.Clone();
  CMemory_Output_Buffer out;
  // These two lines are 10 and 9 bytes, 19 together, so the dictionary starts at 19 and the
  // recorded offsets must count from the start of the buffer, not of the dictionary.
  out.WriteString("%PDF-1.7\r\n1 0 obj\r\n");
  clone->Save(out);
  const std::string text = out.GetString();
  EXPECT_EQ(text.substr(19), "<</ByteRange[0 0 0 0]/Contents<00000000>/Type/Sig>>");
  // The offset is that of the opening bracket: 19 + 2 for "<<" + 10 for "/ByteRange" gives 31. The
  // contents string follows at 31 + 9 + 9 = 49.
  EXPECT_EQ(text[rangeRecord->offset], '[');
  EXPECT_EQ(text.substr(contentsRecord->offset, 10), "<00000000>");
  // The original was not saved, yet it reports the position at which its clone was written,
  // because both use one record.
  EXPECT_EQ(static_cast<PDFObjectHexSignature*>(signature.Get("Contents"))->GetOffset(), contentsRecord->offset);

  // A clone's clone still reports to the same record.
  auto second = clone->Clone();
  CMemory_Output_Buffer later;
  later.WriteString("xx");
  second->Save(later);
  // The later save overwrites the earlier position: 2 + 2 + 10 = 14 replaces 31. Offsets must
  // therefore be read before the same signature or a clone of it is saved again.
  EXPECT_EQ(rangeRecord->offset, 2u + std::string("<<").size() + std::string("/ByteRange").size());
}

}  // namespace
}  // namespace pdf_object_save_test
