// Type 1 and TrueType fonts over a small document: encodings with Differences, widths, the choice
// of program, glyph lookup by name and by character map, and the safe answers for codes a font
// does not map.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "core/document/document/document.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/faces/tests/face_test_helpers.h"
#include "core/fonts/simple/glyph_name_unicode.h"
#include "core/fonts/simple/installed_font_resource.h"
#include "core/fonts/simple/mac_os_roman_glyph_codes.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/fonts/simple/true_type_font_resource.h"
#include "core/fonts/simple/type1_font_resource.h"
#include "core/fonts/standard14/standard_fonts.h"
#include "core/fonts/system/system_font_table.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "platform/folder_font_source.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace simple_fonts_test {
namespace {

// Binary mode keeps the font's bytes as they are on disk. A path that cannot be opened gives an
// empty string rather than an error, which is why SetUp checks that the fonts are installed before
// reading them.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// /Length counts the data alone, not the newline written before endstream. Stream("", "abc")
// declares a length of 3 and leaves just two spaces where the extra dictionary entries would
// stand.
std::string Stream(const std::string& dictionary, const std::string& data) {
  return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Each test writes and opens its own copy of the document, so fonts loaded by one test are not
// seen by the next. Members are destroyed in reverse order: the repository pointer goes first,
// then the document, and the scratch folder that holds the file goes last.
class SimpleFontsTest : public ::testing::Test {
 protected:
  // A skip or a failed assertion here keeps the test body from running, so the tests can use
  // document_ and store_ without checking them.
  void SetUp() override {
    if (!FaceTest::Installed(FaceTest::kDejaVuSans) || !FaceTest::Installed(FaceTest::kNimbusRomanType1) ||
        !FaceTest::Installed(FaceTest::kSymbolType1)) {
      GTEST_SKIP() << "the DejaVu and URW fonts are not installed";
    }
    const std::string dejaVu = ReadBytes(FaceTest::kDejaVuSans);
    const std::string nimbus = ReadBytes(FaceTest::kNimbusRomanType1);
    const std::string symbol = ReadBytes(FaceTest::kSymbolType1);
    // An entry's position is its object number, counted from 1. Both the "n 0 R" references in
    // these strings and the numbers the tests pass to Load depend on it, so new objects belong at
    // the end. Descriptors are shared on purpose: 11 serves fonts 10, 33 and 35, and 18 serves 17,
    // 20 and 34. In Flags, 4 marks a symbolic font and 32 a non-symbolic one; 34 adds the serif
    // bit to the latter.
    const std::vector<std::string> bodies = {
        /* 1 */ "<< /Type /Catalog /Pages 2 0 R >>",
        /* 2 */ "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        /* 3 */ "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
        /* 4 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        /* 5 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Arial,Bold >>",
        /* 6 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Arial >>",
        /* 7 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Verdana >>",
        /* 8 */ "<< /Type /Font /Subtype /TrueType /BaseFont /Verdana >>",
        /* 9 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 65 /LastChar 65 /Widths [999] >>",
        /* 10 */
        "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+DejaVuSans /FontDescriptor 11 0 R "
        "/FirstChar 32 /LastChar 34 /Widths [250 -300 0] /Encoding 13 0 R >>",
        /* 11 */ "<< /Type /FontDescriptor /FontName /ABCDEF+DejaVuSans /Flags 32 /FontFile2 12 0 R >>",
        /* 12 */ Stream("", dejaVu),
        /* 13 */
        "<< /Type /Encoding /BaseEncoding /WinAnsiEncoding "
        "/Differences [65 /uni20AC /f_i /g123 /Euro.alt /u1F600 /ninjaglyph] >>",
        /* 14 */
        "<< /Type /Font /Subtype /Type1 /BaseFont /NimbusRoman /FontDescriptor 15 0 R "
        "/FirstChar 65 /LastChar 65 /Widths [700] /Encoding << /Differences [66 /ninjaglyph 67 /Eacute] >> >>",
        /* 15 */
        "<< /Type /FontDescriptor /FontName /NimbusRoman /Flags 34 /Ascent 750 /Descent -250 "
        "/FontFile 16 0 R >>",
        /* 16 */ Stream("", nimbus),
        /* 17 */
        "<< /Type /Font /Subtype /Type1 /BaseFont /SymbolStd /FontDescriptor 18 0 R /FirstChar 65 /LastChar 65 "
        "/Widths [700] /Encoding /StandardEncoding >>",
        /* 18 */ "<< /Type /FontDescriptor /FontName /SymbolStd /Flags 4 /FontFile 19 0 R >>",
        /* 19 */ Stream("", symbol),
        /* 20 */
        "<< /Type /Font /Subtype /Type1 /BaseFont /SymbolOwn /FontDescriptor 18 0 R /FirstChar 65 /LastChar 65 "
        "/Widths [700] /Encoding << /Differences [66 /ninjaglyph] >> >>",
        /* 21 */ "[39 /quotesingle 96 /grave]",
        /* 22 */ "[254 /a /b /c]",
        /* 23 */ "[65 66 /B]",
        /* 24 */ "[65 /A 70]",
        /* 25 */ "[65.0 /A]",
        /* 26 */ "[]",
        /* 27 */ "<< /Type /Font /Subtype /TrueType /BaseFont /X /FontDescriptor 28 0 R /Encoding /Foo >>",
        /* 28 */ "<< /Type /FontDescriptor /FontName /X /Flags 32 /FontFile2 12 0 R >>",
        /* 29 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding 5 >>",
        /* 30 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Differences >> >>",
        /* 31 */ "<< /Type /Font /Subtype /TrueType /BaseFont /TimesNewRoman,Bold /FontDescriptor 32 0 R >>",
        /* 32 */ "<< /Type /FontDescriptor /FontName /TimesNewRoman,Bold /Flags 34 >>",
        /* 33 */ "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+DejaVuSans /FontDescriptor 11 0 R >>",
        /* 34 */
        "<< /Type /Font /Subtype /Type1 /BaseFont /SymbolStdBase /FontDescriptor 18 0 R /FirstChar 65 /LastChar 65 "
        "/Widths [700] /Encoding << /BaseEncoding /StandardEncoding /Differences [66 /ninjaglyph] >> >>",
        /* 35 */
        "<< /Type /Font /Subtype /Type1 /BaseFont /DejaVuAsType1 /FontDescriptor 11 0 R /FirstChar 65 "
        "/LastChar 65 /Widths [700] >>",
        /* 36 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 1.5 /LastChar 65 /Widths [1] >>",
        /* 37 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 65 /LastChar 65 /Widths [(x)] >>",
        /* 38 */
        "<< /Type /Font /Subtype /Type1 /BaseFont /Junk /FontDescriptor 39 0 R /FirstChar 65 /LastChar 65 "
        "/Widths [500] >>",
        /* 39 */ "<< /Type /FontDescriptor /FontName /Junk /Flags 34 /FontFile 40 0 R >>",
        /* 40 */ Stream("", std::string(4096, '\x80')),
    };
    const auto path = scratch_ / "fonts.pdf";
    KeloTest::WriteFile(path, KeloTest::BuildPdf(bodies));
    // The font factory has to be in the services before they are moved into the document, since
    // the local object is given up at that point.
    DocumentServices services;
    services.resourceFactories[ERK_Font] =
        FontRepository::MakeFactory(std::make_shared<FontRepository>(SimpleFontConstructors()));
    document_ = std::make_unique<KeloTest::OpenDocument>(std::move(services));
    // The assertion ends SetUp when the file does not open, so the repository is never taken from
    // a document that failed to load.
    ASSERT_TRUE(document_->Load(path));
    store_ = document_->GetRepository();
  }

  // Asks the repository for the font under generation 0, the generation used by every reference in
  // the bodies. Tests that need members of one font kind name that class; the default is enough
  // where just the loading matters.
  template <class Font = SymbolFontResource>
  std::shared_ptr<Font> Load(int number) {
    const PDFObjectReference reference(number, 0);
    return store_->GetResourceAs<Font>(ERK_Font, &reference);
  }

  // A font that loads without complaint gives an empty string. A missing exception therefore shows
  // up as a mismatch with the expected text instead of passing unnoticed.
  std::string ErrorOf(int number) {
    try {
      Load(number);
    } catch (const std::exception& error) {
      return error.what();
    }
    return {};
  }

  // The number must be one of the objects built in SetUp, because the loaded pointer is
  // dereferenced directly.
  const PDFObject& Object(int number) { return *document_->GetPDFFile().LoadObjByRef(PDFObjectReference(number, 0)); }

  KeloTest::ScratchFolder scratch_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::shared_ptr<Repository> store_;
};

// A number in the array sets the running code, and each name takes that code and moves it on by
// one. In object 22, /a takes 254 and /b 255, after which the code wraps and /c takes 0.
TEST_F(SimpleFontsTest, DifferencesRunFromEachCodeAndWrapAt256) {
  struct Case {
    int object;
    Encoding expected;
    std::string error;
  };
  // Objects 23 and 24 cover numbers without a name of their own: in [65 66 /B] the 66 replaces the
  // 65, and in [65 /A 70] the last number adds nothing. Object 25 shows that a real number is
  // refused even when its value is whole.
  const Case cases[] = {
      {21, {{39, "quotesingle"}, {96, "grave"}}, ""},
      {22, {{254, "a"}, {255, "b"}, {0, "c"}}, ""},
      {23, {{66, "B"}}, ""},
      {24, {{65, "A"}}, ""},
      {25, {}, "Bad object type"},
      {26, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    const auto& array = static_cast<const PDFObjectArray&>(Object(c.object));
    // Both paths check the error text. A parse that succeeds requires the expected text to be
    // empty, and one that raises compares its message, so neither a missing nor an unexpected
    // exception can pass.
    try {
      EXPECT_EQ(SimpleFontResource::ParseDifferences(array, &document_->GetPDFFile()), c.expected);
      EXPECT_TRUE(c.error.empty());
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), c.error);
    }
  }
}

TEST_F(SimpleFontsTest, LoadFailuresCarryTheirTexts) {
  struct Case {
    int object;
    std::string error;
  };
  // Fonts 7 and 8 have neither a descriptor nor a standard name. Font 29 gives a number as its
  // Encoding, and 30 a dictionary whose Type is not Encoding. Font 36 has a fractional FirstChar,
  // and 37 a string among its widths.
  const Case cases[] = {
      {7, "Not standard font."}, {8, "Not standard font."}, {29, "Bad Encoding entry in Font dictionary"},
      {30, "Bad encoding type"}, {36, "Bad object type"},   {37, "Bad object type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    EXPECT_EQ(ErrorOf(c.object), c.error);
  }
}

// A font dictionary that cannot be loaded is damage in the file: it fails with an exception of
// the core's family, as the file's other damage does, not with a plain one.
TEST_F(SimpleFontsTest, LoadFailuresAreOfTheCoreExceptionFamily) {
  // ErrorOf accepts any std::exception, so the texts alone would not tell the families apart.
  // EXPECT_THROW passes for CCore_Exception and for types derived from it, and fails for a plain
  // std::runtime_error.
  for (int object : {7, 8, 29, 30, 36, 37}) {
    SCOPED_TRACE(object);
    EXPECT_THROW(Load(object), CCore_Exception);
  }
}

TEST_F(SimpleFontsTest, StandardFontsWithoutDescriptorTakeTheirRecords) {
  if (!StandardFonts::Record(0).Description.HasFontFile()) GTEST_SKIP() << "no substitute programs installed";
  struct Case {
    int object;
    std::string fontName;
    std::string code;
    float width;
  };
  // Widths are in thousandths of the text unit, so the 999 of object 9 is expected as 0.999 where
  // the record would give 0.667. Object 5 reaches Helvetica-Bold through the name Arial,Bold.
  const Case cases[] = {
      {4, "Helvetica", "A", 0.667f},
      {5, "Helvetica-Bold", "A", 0.722f},
      // Aliases work for Type 1 fonts too.
      {6, "Helvetica", "A", 0.667f},
      // Widths the dictionary gives win over the record's.
      {9, "Helvetica", "A", 0.999f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    const auto font = Load<Type1FontResource>(c.object);
    ASSERT_TRUE(font && font->GetDescription() && font->GetFace());
    EXPECT_EQ(font->GetDescription()->FontName, c.fontName);
    EXPECT_NEAR(font->GetWidth(c.code), c.width, 1e-6);
    EXPECT_EQ(font->GetProgramSource(), 0);
    EXPECT_EQ(font->GetGlyphName("A"), "A");
    EXPECT_GT(font->GetGlyphIndex("A"), 0);
    EXPECT_EQ(font->GetUnicode("A"), u'A');
  }
  // Two dictionaries of one standard font (as a producer writes one on every page) read the
  // face's encoding once and share it.
  const auto first = Load<Type1FontResource>(4), second = Load<Type1FontResource>(9);
  ASSERT_TRUE(first && second && first != second);
  // The addresses are compared, not the contents: two equal copies would satisfy a comparison by
  // value and hide that the encoding had been read twice. The assertion before it makes sure that
  // these really are two resources.
  EXPECT_EQ(&first->GetEncoding(), &second->GetEncoding());
  EXPECT_EQ(first->GetGlyphName("B"), "B");
}

// In font 10 the Differences start at 65, so A to F stand for uni20AC, f_i, g123, Euro.alt, u1F600
// and ninjaglyph in that order. Codes outside that run, such as a, keep the name WinAnsiEncoding
// gives them.
TEST_F(SimpleFontsTest, TrueTypeMapsNamesThroughTheUnicodeMapAndFallsBackToGlyphZero) {
  const auto font = Load<TrueTypeFontResource>(10);
  ASSERT_TRUE(font && font->GetFace());
  FT_Face face = font->GetFace()->GetFace();
  // FT_Get_Char_Index reads whichever character map is active on the face. The expected glyphs
  // rely on the Unicode map that MapNamesToGlyphs selected while this non-symbolic font was
  // loaded.
  const auto glyphOf = [&](FT_ULong unicode) { return static_cast<std::int32_t>(FT_Get_Char_Index(face, unicode)); };
  struct Case {
    std::string code;
    std::int32_t glyph;
    std::string name;
  };
  const Case cases[] = {
      {"A", glyphOf(0x20AC), "uni20AC"},
      // A ligature name is no single character; the program has no glyph of that name.
      {"B", static_cast<std::int32_t>(FT_Get_Name_Index(face, "f_i")), "f_i"},
      {"C", 0, "g123"},
      {"D", glyphOf(0x20AC), "Euro.alt"},
      {"a", glyphOf('a'), "a"},
      // Codes nothing maps draw glyph 0, never another code's glyph.
      {std::string(1, '\x05'), 0, ""},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(font->GetGlyphIndex(c.code), c.glyph);
    EXPECT_EQ(font->GetGlyphName(c.code), c.name);
  }
  // The cases for A and D compare two lookups of the same character, and would also agree if the
  // program had no Euro and both gave 0. This check rules that out.
  EXPECT_NE(glyphOf(0x20AC), 0);
  // Text comes from the glyph-name rules: a character beyond U+FFFF keeps its value, a ligature
  // name gives every character, a name without a value gives nothing.
  const std::pair<std::string, std::u16string> texts[] = {
      {"A", u"\u20AC"}, {"B", u"fi"}, {"C", u""}, {"D", u"\u20AC"}, {"E", u"\U0001F600"}, {"F", u""}, {"a", u"a"},
  };
  for (const auto& [code, text] : texts) {
    SCOPED_TRACE(code);
    EXPECT_EQ(font->GetUnicodeText(code), text);
    // GetUnicode gives one UTF-16 unit, the first of the text. For E, which is U+1F600, that is
    // the high surrogate 0xD83D; for B it is the f of "fi"; a name without text gives 0.
    EXPECT_EQ(font->GetUnicode(code), text.empty() ? 0 : text.front());
  }
  EXPECT_TRUE(font->CanEncode(u'a'));
  EXPECT_FALSE(font->CanEncode(u'\x05'));
  // U+0161 is not U+0061: no low-byte shortcut.
  EXPECT_EQ(font->CanEncode(u'\u0161'), font->GetGlyphIndex("\x9a") > 0);
}

// The table of font 10 covers codes 32 to 34 with 250, -300 and 0. The letter a is code 97, well
// past its end, so its width has to come from the program.
TEST_F(SimpleFontsTest, WidthsComeFromTheTableThenTheProgram) {
  const auto font = Load<TrueTypeFontResource>(10);
  ASSERT_TRUE(font && font->GetFace());
  // The program's advance is in thousandths as well; dividing by 1000 brings it to the unit
  // GetWidth answers in.
  const float programA = *font->GetFace()->GetGlyphWidth(font->GetGlyphIndex("a")) / 1000;
  struct Case {
    std::string code;
    float width;
  };
  const Case cases[] = {
      {" ", 0.25f},
      // A negative width is taken as its size.
      {"!", 0.3f},
      // A width of 0, and a code past the table, fall back to the program's advance.
      {"\"", *font->GetFace()->GetGlyphWidth(font->GetGlyphIndex("\"")) / 1000},
      {"a", programA},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_NEAR(font->GetWidth(c.code), c.width, 1e-6);
  }
  // Without Widths the program's advances measure a font that is no standard one.
  const auto bare = Load<TrueTypeFontResource>(33);
  ASSERT_TRUE(bare);
  EXPECT_NEAR(bare->GetWidth("a"), programA, 1e-6);
  // Render workers measure the same font at once.
  std::vector<std::thread> workers;
  // The vector has its full size before the threads start, and each thread writes just its own
  // element, so the results need no lock. The joins must come before the values are read.
  std::vector<float> seen(8);
  for (int i = 0; i < 8; ++i) workers.emplace_back([&, i] { seen[i] = font->GetWidth("a"); });
  for (auto& worker : workers) worker.join();
  for (float width : seen) EXPECT_FLOAT_EQ(width, programA);
}

TEST_F(SimpleFontsTest, Type1EncodingBaseDependsOnTheSymbolicFlag) {
  struct Case {
    int object;
    std::string code;
    std::string name;
    bool glyph;
  };
  // Fonts 17, 34 and 20 use the same symbolic program and differ only in their Encoding. With the
  // standard table, code A is named "A", a glyph this program lacks; with the program's own
  // encoding the same code is "Alpha", which it has. The two-byte code needs an explicit length
  // because a plain literal would end at its zero byte; GetCode then skips that byte and finds A.
  const Case cases[] = {
      // Non-symbolic: Differences on StandardEncoding.
      {14, "A", "A", true},
      {14, "C", "Eacute", true},
      {14, "B", "ninjaglyph", false},
      {14, std::string("\0A", 2), "A", true},
      // /StandardEncoding is the table, even for a symbolic program with its own encoding.
      {17, "A", "A", false},
      // BaseEncoding /StandardEncoding is that table too.
      {34, "A", "A", false},
      {34, "B", "ninjaglyph", false},
      // A TrueType program in a Type 1 font opens as FreeType reads it.
      {35, "A", "A", true},
      // Symbolic without BaseEncoding: Differences on the program's own encoding.
      {20, "A", "Alpha", true},
      {20, "B", "ninjaglyph", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.object) + " " + c.code);
    const auto font = Load<Type1FontResource>(c.object);
    ASSERT_TRUE(font && font->GetFace() && font->GetGlyphNames());
    EXPECT_EQ(font->GetGlyphName(c.code), c.name);
    const std::int32_t glyph = font->GetGlyphIndex(c.code);
    EXPECT_EQ(glyph > 0, c.glyph);
    // A positive index alone could still be the wrong glyph. Looking its name up in the program's
    // list proves that the code reached the glyph it names.
    if (c.glyph) {
      EXPECT_EQ(font->GetGlyphNames()->Names().at(glyph), c.name);
    }
  }
  const auto nimbus = Load<Type1FontResource>(14);
  // The descriptor's 750 is above the program's box top: the program wins; the descent likewise.
  const Math::Rectangle box = nimbus->GetFace()->GetFontBBox();
  // The min and max repeat the rule of MeasureAscent and MeasureDescent: when the descriptor and
  // the program both give a value, the one nearer the baseline counts. The descriptor's 750 and
  // -250 enter as 0.75 and -0.25.
  EXPECT_NEAR(nimbus->GetAscent(), std::min(0.75f, box.top / 1000), 1e-6);
  EXPECT_NEAR(nimbus->GetDescent(), std::max(-0.25f, box.bottom / 1000), 1e-6);
  EXPECT_TRUE(nimbus->CanEncode(u'A'));
  // U+0141 is Lslash, which StandardEncoding holds at 0xE8. Its low byte is 0x41, the code of A,
  // so a cut to one byte would answer yes for the wrong reason; the Euro below has no code in that
  // table at all.
  EXPECT_TRUE(nimbus->CanEncode(u'\u0141'));
  // StandardEncoding has no Euro.
  EXPECT_FALSE(nimbus->CanEncode(u'\u20AC'));
}

TEST_F(SimpleFontsTest, ProgramFreeTypeRejectsGivesWayToTheSubstitute) {
  if (!StandardFonts::TimesProgram(0)) GTEST_SKIP() << "no substitute programs installed";
  const auto font = Load<Type1FontResource>(38);
  ASSERT_TRUE(font && font->GetFace());
  // The source stays 0 although the substitute draws, because Type1FontResource::LoadFontProgram
  // changes it only for a descriptor that names no program. The width remains the dictionary's
  // 500, read as 0.5, whatever the substitute's own advance is.
  EXPECT_EQ(font->GetProgramSource(), 0);
  EXPECT_GT(font->GetGlyphIndex("A"), 0);
  EXPECT_FLOAT_EQ(font->GetWidth("A"), 0.5f);
}

// The embedded program is a working one with a glyph for A. With no names in the encoding,
// MapNamesToGlyphs has nothing to look up, so each code keeps glyph 0. The first code is then "!",
// though the encoding holds no entry for it.
TEST_F(SimpleFontsTest, UnacceptedEncodingNameLeavesTheEncodingEmpty) {
  const auto font = Load<TrueTypeFontResource>(27);
  ASSERT_TRUE(font);
  EXPECT_TRUE(font->GetEncoding().empty());
  EXPECT_EQ(font->GetFirstCode(), "!");
  EXPECT_EQ(font->GetGlyphIndex("A"), 0);
}

TEST_F(SimpleFontsTest, NonEmbeddedTrueTypeResolvesThroughInstalledFonts) {
  const auto font = Load<TrueTypeFontResource>(31);
  ASSERT_TRUE(font && font->GetFace());
  // The outcome depends on the machine. This repeats the lookup LoadFontProgram makes, with the
  // same arguments: a match is expected to give source 1, and no match the substitute, which is
  // source 2. The style and the glyph for A must hold either way.
  if (InstalledFonts().Find("TimesNewRoman,Bold", 1)) {
    EXPECT_EQ(font->GetProgramSource(), 1);
  } else {
    EXPECT_EQ(font->GetProgramSource(), 2);
  }
  EXPECT_EQ(font->GetStyle(), 1);
  EXPECT_GT(font->GetGlyphIndex("A"), 0);
}

TEST_F(SimpleFontsTest, InstalledFamilyBecomesAFontToEmbed) {
  // The table is built from the one folder that holds the DejaVu file, not from all the fonts of
  // the machine, so the families it can find are limited to that folder's.
  const SystemFontTable fonts(
      std::make_shared<Platform::FolderFontSource>(std::filesystem::path(FaceTest::kDejaVuSans).parent_path()));
  // The cast gives null for another kind of font as well as for a family that was not found, so
  // the assertion below covers both.
  const auto font =
      std::dynamic_pointer_cast<TrueTypeFontResource>(GetInstalledFontResource(*document_, "DejaVu Sans", fonts));
  ASSERT_TRUE(font && font->GetFace());
  EXPECT_EQ(font->GetFace()->GetPostScriptName(), "DejaVuSans");
  EXPECT_EQ(font->GetProgramSource(), 1);
  EXPECT_TRUE(font->IsEmbeddingRequired());
  EXPECT_GT(font->GetGlyphIndex("A"), 0);
  EXPECT_GT(font->GetWidth("A"), 0.5f);
  EXPECT_FALSE(GetInstalledFontResource(*document_, "Quite Unlike Any Installed Family", fonts));
  // No Japanese family among them: the caller falls back to its own default.
  EXPECT_FALSE(JapaneseSystemFont(*document_, fonts, 14));
  EXPECT_FALSE(JapaneseSystemFont(*document_, fonts, 8));
}

TEST(GlyphNameUnicodeTest, NamesGiveTheirCodePoints) {
  struct Case {
    std::string name;
    std::u32string text;
    std::optional<std::uint32_t> single;
  };
  // The single value is set only when the name gives exactly one code point. A suffix from the
  // first dot on is dropped, which leaves nothing of ".notdef". After "uni" the digits are read in
  // fours, so uni00410042 is A and B, and one bad group voids the whole component, as in
  // uni0041D800. After "u" four to six digits are taken, up to 10FFFF: u041 is too short, u0000041
  // too long and u110000 too large.
  const Case cases[] = {
      {"A", U"A", 0x41},
      {"a.sc", U"a", 0x61},
      {"zero.pnum", U"0", 0x30},
      {"nine.pnum", U"9", 0x39},
      {"uni0041", U"A", 0x41},
      {"uni20AC", U"\u20AC", 0x20AC},
      {"uni00410042", U"AB", std::nullopt},
      {"uni0041.sc", U"A", 0x41},
      // Lower-case digits, a length that is no multiple of four and surrogates give nothing.
      {"uni20ac", U"", std::nullopt},
      {"uni004", U"", std::nullopt},
      {"uni", U"", std::nullopt},
      {"uniD800", U"", std::nullopt},
      {"uni0041D800", U"", std::nullopt},
      {"u0041", U"A", 0x41},
      {"u1D400", U"\U0001D400", 0x1D400},
      {"u1F600", U"\U0001F600", 0x1F600},
      {"u10FFFF", U"\U0010FFFF", 0x10FFFF},
      {"u110000", U"", std::nullopt},
      {"uDFFF", U"", std::nullopt},
      {"u041", U"", std::nullopt},
      {"u0000041", U"", std::nullopt},
      {"f_f", U"ff", std::nullopt},
      {"f_i", U"fi", std::nullopt},
      {"f_f_i.alt", U"ffi", std::nullopt},
      {"uni0041_u1D400", U"A\U0001D400", std::nullopt},
      // Components without a value drop out; none is written as U+0000.
      {"abc_B", U"B", std::nullopt},
      {"g123", U"", std::nullopt},
      {".notdef", U"", std::nullopt},
      {"", U"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GlyphNameToCodePoints(c.name), c.text);
    EXPECT_EQ(SingleUnicodeOfGlyphName(c.name), c.single);
  }
  // U+1D400 lies beyond the 16-bit range and has to come out as the surrogate pair D835 DC00,
  // while the two code points of the next name take one unit each.
  EXPECT_EQ(GlyphNameToUTF16("u1D400"), u"\U0001D400");
  EXPECT_EQ(GlyphNameToUTF16("uni00410042"), u"AB");
  // The 7 shows that an empty string is accepted and writes 0 rather than leaving the old value.
  // Nine digits are accepted too and keep the low 32 bits, so the leading 1 of 123456789 is lost.
  std::uint32_t value = 7;
  EXPECT_TRUE(ParseHexDigits("", value));
  EXPECT_EQ(value, 0u);
  EXPECT_TRUE(ParseHexDigits("123456789", value));
  EXPECT_EQ(value, 0x23456789u);
}

// The table follows the Mac OS character set, where 0xDB is the Euro. The MacRomanEncoding of PDF
// has currency at that code, so finding currency here would mean that the wrong table had been
// used.
TEST(MacOSRomanGlyphCodesTest, HoldsTheMacintoshCharacters) {
  const auto& codes = MacOSRomanGlyphCodes();
  EXPECT_EQ(codes.size(), 222u);
  EXPECT_EQ(codes.at("apple"), 0xF0);
  EXPECT_EQ(codes.at("Euro"), 0xDB);
  EXPECT_EQ(codes.at("space"), 0x20);
  EXPECT_EQ(codes.count("currency"), 0u);
  EXPECT_EQ(codes.at("quotesingle"), 0x27);
}

}  // namespace
}  // namespace simple_fonts_test
}  // namespace Core
