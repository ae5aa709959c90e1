// The form-data file read from bytes as writers lay it out (nested Kids, flat dotted names,
// references, UTF-16 text, names, lists) and from hostile bytes, written back and read again, and
// saved in place of an older file.

#include "core/forms/exchange/fdf_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace fdf_document_test {
namespace {

using Value = FdfDocument::Value;
using Fields = std::vector<std::pair<std::wstring, Value>>;

std::string Fdf(const std::string& fields, const std::string& more = {}) {
  return "%FDF-1.2\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /FDF << /Fields [" + fields + "] >> >>\nendobj\n" + more +
         "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
}

Fields FieldsOf(const FdfDocument& document) {
  Fields fields;
  for (const auto& field : document.GetFields()) fields.emplace_back(field.name, field.value);
  return fields;
}

std::string Describe(const Fields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    out += Common::WideToUtf8(name) + "=" + std::to_string(value.kind) + ":";
    for (const auto& item : value.items) out += "[" + Common::WideToUtf8(item) + "]";
    out += " ";
  }
  return out;
}

TEST(FdfDocumentTest, ReadsTheLayoutsWritersUse) {
  struct Case {
    const char* what;
    std::string bytes;
    Fields expected;
  };
  const Case cases[] = {
      {"a text and a button state",
       Fdf("<< /T (a) /V (x) >> << /T (b) /V /Yes >>"),
       {{L"a", Value::Text(L"x")}, {L"b", Value::Name(L"Yes")}}},
      {"nested kids join their names with dots; the parent has no value of its own",
       Fdf("<< /T (p) /Kids [<< /T (q) /V (1) >> << /T (r) /Kids [<< /T (s) /V (2) >>] >>] >>"),
       {{L"p.q", Value::Text(L"1")}, {L"p.r.s", Value::Text(L"2")}}},
      {"a flat entry keeps its dotted name", Fdf("<< /T (p.q) /V (1) >>"), {{L"p.q", Value::Text(L"1")}}},
      {"fields, kids and values behind references",
       Fdf("2 0 R",
           "2 0 obj << /T (p) /Kids [3 0 R] >> endobj\n3 0 obj << /T (q) /V 4 0 R >> endobj\n"
           "4 0 obj (deep) endobj\n"),
       {{L"p.q", Value::Text(L"deep")}}},
      {"UTF-16BE names and values, PDFDocEncoding text",
       Fdf("<< /T <FEFF0418043C044F> /V <FEFF00E9D83DDE00> >> << /T (\\351t\\351) /V (caf\\351) >>"),
       {{L"Имя", Value::Text(L"é\U0001F600")}, {L"été", Value::Text(L"café")}}},
      {"trailing NULs of a value are dropped",
       Fdf("<< /T (a) /V <FEFF00780000> >> << /T (b) /V (y\\000) >>"),
       {{L"a", Value::Text(L"x")}, {L"b", Value::Text(L"y")}}},
      {"a list of selections; names are UTF-8",
       Fdf("<< /T (l) /V [(x) (y)] >> << /T (n) /V /Caf#C3#A9 >>"),
       {{L"l", Value::List({L"x", L"y"})}, {L"n", Value::Name(L"Café")}}},
      {"a later entry of the same name wins; numbers and entries without T or V are passed over",
       Fdf("<< /T (a) /V (1) >> << /V (nameless) >> << /T (n) /V 5 >> << /T (e) >> << /T (a) /V (2) >>"),
       {{L"a", Value::Text(L"2")}}},
      {"a Kids loop is walked once",
       Fdf("2 0 R",
           "2 0 obj << /T (p) /Kids [3 0 R] >> endobj\n3 0 obj << /T (q) /V (v) /Kids [2 0 R 3 0 R] >> endobj\n"),
       {{L"p.q", Value::Text(L"v")}}},
      {"without a trailer, the first object with an FDF dictionary",
       "%FDF-1.2\n7 0 obj << /FDF << /Fields [<< /T (a) /V (x) >>] >> >> endobj\n",
       {{L"a", Value::Text(L"x")}}},
      {"an appearance stream in the file is passed over",
       Fdf("<< /T (a) /V (x) >>", "5 0 obj << /Length 3 >>\nstream\nabc\nendstream\nendobj\n"),
       {{L"a", Value::Text(L"x")}}},
  };
  for (const Case& c : cases) {
    const auto document = FdfDocument::Parse(c.bytes);
    ASSERT_TRUE(document) << c.what;
    EXPECT_EQ(Describe(FieldsOf(*document)), Describe(c.expected)) << c.what;
  }
}

TEST(FdfDocumentTest, RefusesWhatIsNoFormDataFile) {
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"a PDF header", "%PDF-1.4\n1 0 obj << /FDF << /Fields [] >> >> endobj\ntrailer << /Root 1 0 R >>"},
      {"no FDF dictionary", "%FDF-1.2\n1 0 obj << /Fields [] >> endobj\ntrailer << /Root 1 0 R >>"},
      {"the FDF entry names a stream",
       "%FDF-1.2\n1 0 obj << /FDF 2 0 R >> endobj\n2 0 obj << /Length 3 /Fields [] >>\nstream\nabc\nendstream\nendobj\n"
       "trailer << /Root 1 0 R >>"},
      {"an unterminated dictionary", "%FDF-1.2\n1 0 obj << /FDF << /Fields [<< /T (a) /V (x)"},
      {"nesting past the parser's bound", "%FDF-1.2\n1 0 obj " + std::string(4000, '[')},
  };
  for (const auto& [what, bytes] : cases) EXPECT_FALSE(FdfDocument::Parse(bytes)) << what;
}

TEST(FdfDocumentTest, WrittenFieldsReadBackUnchanged) {
  FdfDocument document;
  const Fields fields = {
      {L"a", Value::Text(L"x")},
      {L"b", Value::Name(L"Yes")},
      {L"p.q", Value::Text(L"")},
      {L"名前 & =", Value::Text(L"(unbalanced \\ ) é\U0001F600\r\n")},
      {L"list", Value::List({L"one", L"two"})},
      {L"state", Value::Name(L"on state#/1")},
  };
  for (const auto& [name, value] : fields) document.SetValue(name, value);
  document.SetValue(L"a", Value::Text(L"x2"));
  const std::string bytes = document.Serialize();
  EXPECT_TRUE(bytes.starts_with("%FDF-1.2\n"));
  EXPECT_NE(bytes.find("(x2)"), std::string::npos) << "no NULs after the text: " << bytes;
  const auto read = FdfDocument::Parse(bytes);
  ASSERT_TRUE(read);
  Fields expected = fields;
  expected[0].second = Value::Text(L"x2");
  EXPECT_EQ(Describe(FieldsOf(*read)), Describe(expected));
  EXPECT_EQ(read->GetFieldNames().size(), fields.size());
  EXPECT_EQ(read->GetValue(L"list"), Value::List({L"one", L"two"}));
  EXPECT_FALSE(read->GetValue(L"p"));
}

TEST(FdfDocumentTest, SaveReplacesTheFileWholeOrNotAtAll) {
  KeloTest::ScratchFolder folder;
  const auto path = folder / "data.fdf";
  KeloTest::WriteFile(path, "old");
  FdfDocument document;
  document.SetValue(L"a", Value::Text(L"x"));
  ASSERT_EQ(document.Save(path, 0600u), Platform::Error::Success);
  EXPECT_EQ(KeloTest::ReadFile(path), document.Serialize());
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const auto opened = FdfDocument::Open(path);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->GetValue(L"a"), Value::Text(L"x"));

  EXPECT_NE(document.Save(folder / "missing" / "data.fdf"), Platform::Error::Success);
  EXPECT_FALSE(FdfDocument::Open(folder / "missing.fdf"));
  EXPECT_FALSE(FdfDocument::Open(folder.Path()));
}

}  // namespace
}  // namespace fdf_document_test
}  // namespace Core
