// The font spine over a small document: the factory's class for each Subtype and its error texts,
// the load sequence of a glyphable font, descriptors read into their record, the Unicode hooks and
// the space-width cache, and the typed dictionary reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "core/content/resources/page_repository.h"
#include "core/document/document/document.h"
#include "core/fonts/base/dictionary_getters.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/base/tests/fake_fonts.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_object_source.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace font_resource_test {
namespace {

using FakeFonts::FakeFont;

// Wraps data as the body of a stream object. Length is taken from the data itself, so it agrees
// with the bytes between the keywords: "type1-program" gives /Length 13, and the newline before
// endstream is not counted.
std::string Stream(const std::string& dictionary, const std::string& data) {
  return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Every test gets its own freshly written and loaded document, so a test may edit, release or
// unload objects without touching the next one. Tests name objects by number, and those numbers
// are the ones in the list in SetUp.
class FontSpineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A body's position is its object number, starting at 1. References such as "18 0 R" and the
    // tests' tables rely on it, so a new body belongs at the end; one put in the middle would
    // shift all the numbers after it.
    const std::vector<std::string> bodies = {
        /* 1 */ "<< /Type /Catalog /Pages 2 0 R >>",
        /* 2 */ "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        /* 3 */ "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
        /* 4 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        /* 5 */ "<< /Type /Font /Subtype /MMType1 /BaseFont /Foo >>",
        /* 6 */ "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+Arial /FontDescriptor 18 0 R >>",
        /* 7 */ "<< /Type /Font /Subtype /Type3 /BaseFont /T3 >>",
        /* 8 */ "<< /Type /Font /Subtype /OpenType /BaseFont /Foo >>",
        /* 9 */ "<< /Type /Font /Subtype /Type0 /BaseFont /C0 /DescendantFonts [10 0 R] >>",
        /* 10 */ "<< /Type /Font /Subtype /CIDFontType0 >>",
        /* 11 */ "<< /Type /Font /Subtype /Type0 /BaseFont /C2 /DescendantFonts [<< /Subtype /CIDFontType2 >>] >>",
        /* 12 */ "<< /Type /Font /Subtype /Type0 /DescendantFonts [<< /Subtype /CIDFontType1 >>] >>",
        /* 13 */ "<< /Type /Font /BaseFont /Helvetica >>",
        /* 14 */ "[/Type /Font]",
        /* 15 */ "<< /Type /Font /Subtype /Type0 /DescendantFonts [] >>",
        /* 16 */ "<< /Type /Font /Subtype /Type0 >>",
        /* 17 */ "<< /Type /Font /Subtype /TrueType /FontDescriptor 18 0 R >>",
        /* 18 */ "<< /Type /FontDescriptor /FontName /Arial /Flags 6 /FontBBox [0 -200 1000 800] >>",
        /* 19 */
        "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDE+Foo /FontDescriptor 20 0 R "
        "/Encoding /WinAnsiEncoding /ToUnicode null >>",
        /* 20 */
        "<< /Type /FontDescriptor /FontFamily (Foo Sans) /Ascent 700 /Descent 250 /FontFile 21 0 R "
        "/FontFile2 22 0 R >>",
        /* 21 */ Stream("", "type1-program"),
        /* 22 */ Stream("", "truetype-program"),
        /* 23 */ "<< /Type /FontDescriptor /Flags 64 /FontName 5 /FontFile3 24 0 R >>",
        /* 24 */ Stream("/Subtype /Type1C", "cff-program"),
        /* 25 */ "<< /Type /FontDescriptor /Flags 32 /FontFile3 26 0 R >>",
        /* 26 */ Stream("/Subtype /Bogus", "unknown-program"),
        /* 27 */ "<< /Type /FontDescriptor /Flags 32 /FontFile3 28 0 R >>",
        /* 28 */ Stream("", "no-subtype"),
        /* 29 */ "<< /Type /FontDescriptor /Flags 32 /FontFile 30 0 R >>",
        /* 30 */ Stream("/Filter /FlateDecode", "not deflate data"),
        /* 31 */ "<< /Type /FontDescriptor /Flags (6) >>",
        /* 32 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FontDescriptor 31 0 R >>",
        /* 33 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /StandardEncoding >>",
        /* 34 */ "<< /Type /Font /Subtype /Type1 /FontDescriptor 5 >>",
        /* 35 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 36 0 R >>",
        /* 36 */
        Stream("",
               "/CIDInit /ProcSet findresource begin 12 dict begin begincmap "
               "1 begincodespacerange <00> <FF> endcodespacerange "
               "1 beginbfchar <41> <0042> endbfchar endcmap CMapName currentdict /CMap "
               "defineresource pop end end"),
        /* 37 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 38 0 R >>",
        /* 38 */ Stream("", "not a cmap at all"),
        /* 39 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 40 0 R >>",
        /* 40 */
        Stream("",
               "begincmap /CMapName /d:/TeXLive/x.otf,000-UTF16 def 1 begincodespacerange <00> <FF> "
               "endcodespacerange 1 beginbfchar <41> <0042> endbfchar"),
    };
    const auto path = scratch_ / "fonts.pdf";
    KeloTest::WriteFile(path, KeloTest::BuildPdf(bodies));
    // Kept as a member as well as handed to the factory, because one test needs its FreeType
    // handle to call CreateFontResource directly.
    fonts_ = std::make_shared<FontRepository>(FakeFonts::Constructors());
    DocumentServices services;
    // The factory has to be in place before the next statement, which moves the services into the
    // document.
    services.resourceFactories[ERK_Font] = FontRepository::MakeFactory(fonts_);
    document_ = std::make_unique<KeloTest::OpenDocument>(std::move(services));
    // A fatal failure here leaves SetUp at once, and gtest then skips the test body, so no test
    // runs with a null store_.
    ASSERT_TRUE(document_->Load(path));
    store_ = document_->GetRepository();
  }

  // Asks the repository for the font, so the registered factory and the load run just as for a
  // page's font. Errors from either come out as exceptions; callers check the result for null.
  std::shared_ptr<FakeFont> Font(int number) {
    const PDFObjectReference reference(number, 0);
    return store_->GetResourceAs<FakeFont>(ERK_Font, &reference);
  }

  std::string ErrorOf(int number) {
    try {
      Font(number);
    } catch (const std::exception& error) {
      return error.what();
    }
    return {};
  }

  // Gives the raw PDF object, for tests that call the font functions without the repository. The
  // number must name an object of the fixture, since the result is dereferenced directly.
  const PDFObject& Object(int number) { return *document_->GetPDFFile().LoadObjByRef(PDFObjectReference(number, 0)); }

  // Members are destroyed in reverse order, so the store and the document go before the scratch
  // folder that holds their file.
  KeloTest::ScratchFolder scratch_;
  std::shared_ptr<FontRepository> fonts_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::shared_ptr<Repository> store_;
};

// Each case fills either kind or error and leaves the other empty. Objects 5 and 8 show that
// MMType1 and OpenType share the Type1 class. Objects 17, 32 and 34 have a good Subtype and fail
// on a later entry: no BaseFont, Flags that are a string, and a FontDescriptor that is an integer.
TEST_F(FontSpineTest, FactoryPicksTheClassBySubtypeOrFailsWithItsText) {
  struct Case {
    int object;
    std::string kind;
    std::string error;
  };
  // The digit after "Type0/" tells the descendant's kind: CIDFontType0 gives 0 and CIDFontType2
  // gives 1. Object 9 reaches its descendant through a reference, while object 11 holds it
  // directly in the array.
  const Case cases[] = {
      {4, "Type1", ""},
      {5, "Type1", ""},
      {6, "TrueType", ""},
      {7, "Type3", ""},
      {8, "Type1", ""},
      {9, "Type0/0", ""},
      {11, "Type0/1", ""},
      {12, "", "Unknown Descendant Font"},
      {13, "", "Dictionary have not entry: Subtype"},
      {14, "", "Bad object type"},
      {15, "", "Empty DescendantFonts"},
      {16, "", "Dictionary have not entry: DescendantFonts"},
      {17, "", "font without BaseFont entry"},
      {32, "", "Bad object type"},
      {34, "", "Bad object type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    const PDFObjectReference reference(c.object, 0);
    // One block serves both outcomes. A font that is built where an error was expected fails the
    // check that c.error is empty; an exception where a font was expected fails because its text
    // is compared with "".
    try {
      const auto font = store_->GetResourceAs<FakeFont>(ERK_Font, &reference);
      ASSERT_TRUE(font);
      EXPECT_EQ(font->Kind(), c.kind);
      EXPECT_TRUE(c.error.empty());
    } catch (const std::runtime_error& error) {
      // c.error is a std::string, so this compares the text and not two pointers.
      EXPECT_EQ(error.what(), c.error);
    }
  }
}

// Choosing the class and building the font are separate steps. The choice reads only the
// dictionary and succeeds without any constructors; building then fails when the chosen kind has
// none.
TEST_F(FontSpineTest, ChoiceOfClassWithoutConstructorsIsRefused) {
  FontConstructors none;
  // The second value is the descendant's kind, the same 1 that the table above shows as "Type0/1".
  EXPECT_EQ(ChooseFontClass(Object(11), &document_->GetPDFFile()), (FontClassChoice{FontClass::Type0, 1}));
  try {
    CreateFontResource(*store_, fonts_->GetFreeType(), Object(4), none);
    // Reached only when nothing was thrown. Without it a call that wrongly succeeded would pass
    // the test unnoticed.
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Font kind not supported");
  }
}

// The fake font notes each loading step it is asked for, and comparing whole vectors checks the
// order, the absence of extra steps and that none is repeated. Object 6 has a descriptor, so
// "standard" drops out and "widths" replaces "standard widths". Object 19 also has
// WinAnsiEncoding, so "encoding" replaces "builtin encoding"; the StandardEncoding of object 33
// does not have that effect.
TEST_F(FontSpineTest, GlyphableLoadRunsItsStepsInOrder) {
  struct Case {
    int object;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      // Standard font without descriptor: built-in description and widths.
      {4, {"standard", "program", "builtin encoding", "standard widths", "metrics"}},
      {33, {"standard", "program", "builtin encoding", "standard widths", "metrics"}},
      {6, {"program", "builtin encoding", "widths", "metrics"}},
      {19, {"program", "encoding", "widths", "metrics"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    const auto font = Font(c.object);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->steps, c.steps);
    EXPECT_TRUE(font->IsLoaded());
  }
}

TEST_F(FontSpineTest, DescriptorGivesAscentDescentFamilySubsetAndFlags) {
  const auto arial = Font(6);
  ASSERT_TRUE(arial && arial->GetDescription());
  // Descriptor 18 has no Ascent or Descent, so both come from its FontBBox [0 -200 1000 800], in
  // thousandths: 800 / 1000 = 0.8 and -200 / 1000 = -0.2.
  EXPECT_FLOAT_EQ(arial->GetAscent(), 0.8f);
  EXPECT_FLOAT_EQ(arial->GetDescent(), -0.2f);
  // Flags is 6, which is 2 (serif) plus 4 (symbolic); the italic bit, 64, is not set.
  EXPECT_TRUE(arial->IsSerif());
  EXPECT_TRUE(arial->GetDescription()->Symbolic);
  EXPECT_FALSE(arial->GetDescription()->Italic);
  // A subset tag is six capitals and a plus sign, as in "ABCDEF+Arial". The "ABCDE+Foo" of object
  // 19 has only five letters, so it does not count as a subset below.
  EXPECT_TRUE(arial->IsSubset());
  EXPECT_EQ(arial->GetFamily(), (FontFamily{"Arial", EFPT_TrueType}));
  EXPECT_EQ(arial->GetDescription()->FontFileKind, EFPK_None);

  const auto foo = Font(19);
  ASSERT_TRUE(foo);
  // A positive Descent still reports below the baseline; FontFile wins over FontFile2.
  EXPECT_FLOAT_EQ(foo->GetAscent(), 0.7f);
  EXPECT_FLOAT_EQ(foo->GetDescent(), -0.25f);
  EXPECT_FALSE(foo->IsSubset());
  // The font has a ToUnicode entry whose value is null, which reads the same as having no entry.
  EXPECT_FALSE(foo->GetToUnicode());
  // No Flags: counts as none set.
  EXPECT_FALSE(foo->IsSerif());
  EXPECT_EQ(foo->GetDescription()->FontFileKind, EFPK_Type1);
  EXPECT_EQ(foo->GetDescription()->FontFileBytes(), "type1-program");
  // The descriptor's FontFamily string gives the family here, rather than the "Foo" in BaseFont.
  EXPECT_EQ(foo->GetFamily().name, "Foo Sans");
}

// Reads descriptors directly, with no font around them. An unknown FontFile3 Subtype (object 26)
// quietly means no program, whereas a missing one (object 28) is an error. For the case with an
// error the other columns are not compared, because the read throws first.
TEST_F(FontSpineTest, FontProgramKinds) {
  struct Case {
    int descriptor;
    std::int32_t kind;
    std::string bytes;
    bool italic;
    std::string error;
  };
  const Case cases[] = {
      {23, EFPK_Type1C, "cff-program", true, ""},
      {25, EFPK_None, "", false, ""},
      {27, EFPK_None, "", false, "Dictionary have not entry: Subtype"},
      // A program that cannot be decoded is no program.
      {29, EFPK_None, "", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.descriptor);
    try {
      const auto description = ReadFontDescriptor(Object(c.descriptor), &document_->GetPDFFile());
      EXPECT_TRUE(c.error.empty());
      EXPECT_EQ(description->FontFileKind, c.kind);
      EXPECT_EQ(description->FontFileBytes(), c.bytes);
      EXPECT_EQ(description->Italic, c.italic);
      // Descriptor 23 has the integer 5 as its FontName. A value of the wrong type leaves the name
      // empty here instead of raising an error; the other descriptors have no name.
      EXPECT_TRUE(description->FontName.empty());
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), c.error);
    }
  }
}

TEST_F(FontSpineTest, SecondLoadAndReleaseKeepTheUnicodeAndCaches) {
  const auto font = Font(6);
  ASSERT_TRUE(font);
  // A copy, so that steps added by the second Load would show up as a difference.
  const auto steps = font->steps;
  // The font is already loaded, so this call must run no step again.
  font->Load(&Object(6), store_.get());
  EXPECT_EQ(font->steps, steps);
  // Copied before Release, to compare what the font still reports afterwards with what it reported
  // while loaded. The description goes with the release, but the family stays.
  const FontFamily family = font->GetFamily();
  font->Release();
  EXPECT_FALSE(font->IsLoaded());
  EXPECT_FALSE(font->GetDescription());
  EXPECT_EQ(font->GetFamily(), family);
  // The object stands as its reference in a resources dictionary.
  const auto saved = font->Save(store_.get());
  ASSERT_TRUE(saved && saved->GetType() == EPOT_Reference);
}

// Guards against a measure cached in one load outliving a changed descriptor. Reading the ascent
// before the release matters: it gives the font the chance to keep 0.7, which the second load must
// then replace with 900 / 1000 = 0.9.
TEST_F(FontSpineTest, AscentKeptFromALoadFollowsTheDescriptorOfTheNextLoad) {
  const auto font = Font(19);
  ASSERT_TRUE(font);
  EXPECT_FLOAT_EQ(font->GetAscent(), 0.7f);
  // Needed before the edit can take effect, because loading a font that is still loaded runs no
  // steps.
  font->Release();
  // The descriptor is edited while the font is let go; loading again measures the new one.
  std::shared_ptr<PDFObject> descriptor(Object(20).Clone());
  ASSERT_EQ(descriptor->GetType(), EPOT_Dictionary);
  static_cast<PDFObjectDictionary&>(*descriptor).Set("Ascent", PDFObjectInt(900));
  static_cast<PDFObjectDictionary&>(*descriptor).Set("Descent", PDFObjectInt(-300));
  // The edited copy takes over number 20. The font dictionary refers to "20 0 R", so the next load
  // finds it without any change to object 19.
  document_->GetPDFFile().SetIndirectObject(descriptor, 20);
  store_->EnsureLoaded(font);
  ASSERT_TRUE(font->IsLoaded());
  EXPECT_FLOAT_EQ(font->GetAscent(), 0.9f);
  EXPECT_FLOAT_EQ(font->GetDescent(), -0.3f);
}

// Font 4 has no ToUnicode map, so both directions go through the encoding.
TEST_F(FontSpineTest, UnicodeHooksFallBackToTheEncoding) {
  const auto font = Font(4);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->GetUnicode("A"), u'A');
  EXPECT_EQ(font->EncodeUnicode(u'A'), "A");
  EXPECT_TRUE(font->CanEncodeUnicode(u'a'));
  // A character that cannot be encoded gives one zero byte, not an empty string, so callers need
  // CanEncodeUnicode to tell failure from a real code 0. The expected value is built with a count
  // because the literal "\0" would convert to an empty string.
  EXPECT_EQ(font->EncodeUnicode(u'Z'), std::string(1, '\0'));
  EXPECT_FALSE(font->CanEncodeUnicode(u'Z'));
  PageRepository page(store_);
  EXPECT_THROW(font->UpdateGlyphDescription(page), std::logic_error);
}

// The map in object 36 sends code 41 (hex), "A", to U+0042, "B", while the encoding alone would
// give "A"; the two answers tell which source was used.
TEST_F(FontSpineTest, ToUnicodeMapAnswersBeforeTheEncoding) {
  const auto font = Font(35);
  ASSERT_TRUE(font && font->GetToUnicode());
  EXPECT_EQ(font->GetUnicode("A"), u'B');
  // A gap in the map falls back to the encoding.
  EXPECT_EQ(font->GetUnicode("a"), u'a');
  EXPECT_EQ(font->GetUnicodeText("a"), u"a");
  EXPECT_EQ(font->GetUnicodeText("A"), u"B");
  EXPECT_EQ(font->EncodeUnicode(u'B'), "A");
  // The fallback works in one direction only. Code "a" reads as u'a' through the encoding, but
  // with a map present u'a' is not encoded back, since the map has no entry that leads to it.
  EXPECT_FALSE(font->CanEncodeUnicode(u'a'));
  EXPECT_EQ(font->EncodeUnicode(u'a'), std::string(1, '\0'));
  // A map that cannot be read is dropped without an error.
  const auto broken = Font(37);
  ASSERT_TRUE(broken);
  EXPECT_FALSE(broken->GetToUnicode());
  EXPECT_EQ(broken->GetUnicode("a"), u'a');
}

// A slash starts a new name, so the CMapName value in object 40 splits into three names. "def"
// takes the last two operands, which leaves /CMapName and one value over: the first slip in the
// message. The bfchar entry is still read, so "A" maps to "B".
TEST_F(FontSpineTest, SlipsInTheToUnicodeMapAreListedOnceAmongTheRepairs) {
  const auto font = Font(39);
  ASSERT_TRUE(font && font->GetToUnicode());
  EXPECT_EQ(font->GetUnicodeText("A"), u"B");
  // Let go and loaded again, as a page that shows the font again does.
  store_->UnloadAll();
  store_->EnsureLoaded(font);
  EXPECT_EQ(font->GetUnicodeText("A"), u"B");
  const PDFFile& file = document_->GetPDFFile();
  // The map was used in two loads, yet its repair is listed once.
  ASSERT_EQ(file.CountRepairs(FileRepair::Kind::CMapRepaired), 1u);
  const std::vector<FileRepair> repairs = file.GetRepairs();
  const auto found = std::find_if(repairs.begin(), repairs.end(),
                                  [](const FileRepair& r) { return r.kind == FileRepair::Kind::CMapRepaired; });
  ASSERT_NE(found, repairs.end());
  // The repair is filed under the map's stream, object 40, and not under font 39, which refers to
  // it.
  EXPECT_EQ(found->number, 40);
  EXPECT_EQ(found->text,
            "object 40: ToUnicode map: 2 slips in the CMap's text passed over, the first: /CMapName and 1 value "
            "without \"def\"");
}

// Eight threads ask for a width that has not been computed yet; all must get the same value from a
// single computation.
TEST_F(FontSpineTest, SpaceWidthIsComputedOnceAcrossThreads) {
  const auto font = Font(4);
  ASSERT_TRUE(font);
  std::vector<std::thread> workers;
  for (int i = 0; i < 8; ++i) workers.emplace_back([&] { EXPECT_FLOAT_EQ(font->GetSpaceWidth(), 0.25f); });
  // Joining comes before widthCalls is read, so no thread can still be changing it, and before the
  // font captured by reference goes out of scope.
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(font->widthCalls, 1);
  // A font that cannot encode the space measures the zero code; a width of 0 is asked again.
  const auto other = Font(5);
  // Set before the first GetSpaceWidth, because a width other than 0 is cached and a later change
  // would have no effect.
  other->encodable = "A";
  EXPECT_FLOAT_EQ(other->GetSpaceWidth(), 0.125f);
  const auto zero = Font(7);
  zero->spaceWidth = 0;
  zero->GetSpaceWidth();
  zero->GetSpaceWidth();
  EXPECT_EQ(zero->widthCalls, 2);
}

// The file argument is null throughout, which works because the dictionary holds only direct
// values and no reference has to be followed. The last flag says whether the entry is required;
// GetInt and GetArray take no flag and always require theirs.
TEST(DictionaryGettersTest, TypedReadsAndTheirErrors) {
  const auto dictionary = KeloTest::ParsePdfObject("<< /N /Name /D << >> /S (text) /I 3 /R 2.5 /A [1] /Z null /X 7 >>");
  ASSERT_TRUE(dictionary);
  using G = DictionaryGetters;
  const PDFObject& d = *dictionary;
  // Returns an empty string when nothing is thrown, so a read in the table that wrongly succeeds
  // shows up as a mismatch with its expected text.
  auto errorOf = [](auto read) -> std::string {
    try {
      read();
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return {};
  };
  EXPECT_EQ(G::GetName(d, nullptr, "N", true)->GetName(), "Name");
  EXPECT_TRUE(G::GetDictionary(d, nullptr, "D", true));
  EXPECT_EQ(G::GetString(d, nullptr, "S", true)->GetBytes(), "text");
  EXPECT_EQ(G::GetInt(d, nullptr, "I").GetValue(), 3);
  EXPECT_FLOAT_EQ(G::GetNumber(d, nullptr, "R", true)->AsReal(), 2.5f);
  // GetNumber accepts an integer as well as a real, but GetInt refuses a real, as the table below
  // shows.
  EXPECT_FLOAT_EQ(G::GetNumber(d, nullptr, "I", true)->AsReal(), 3.0f);
  EXPECT_EQ(G::GetArray(d, nullptr, "A").Size(), 1u);
  EXPECT_FALSE(G::GetName(d, nullptr, "Missing", false));
  // For an optional entry an explicit null counts as missing: no value and no error.
  EXPECT_FALSE(G::GetName(d, nullptr, "Z", false));
  struct Case {
    std::string name;
    std::function<void()> read;
    std::string error;
  };
  // Null is treated in two ways: getters with a flag report it as a missing entry, while GetArray
  // finds the null and calls it a bad type. Optional excuses only absence, so an entry of the
  // wrong type throws even with false.
  const std::vector<Case> cases = {
      {"required missing", [&] { G::GetName(d, nullptr, "Missing", true); }, "Dictionary have not entry: Missing"},
      {"required null", [&] { G::GetStream(d, nullptr, "Z", true); }, "Dictionary have not entry: Z"},
      {"always required null", [&] { G::GetArray(d, nullptr, "Z"); }, "Bad object type"},
      {"always required missing", [&] { G::GetInt(d, nullptr, "Q"); }, "Dictionary have not entry: Q"},
      {"wrong kind", [&] { G::GetName(d, nullptr, "S", false); }, "Bad object type"},
      {"real is no int", [&] { G::GetInt(d, nullptr, "R"); }, "Bad object type"},
      {"name is no string", [&] { G::GetString(d, nullptr, "N", false); }, "Bad object type"},
      {"cast", [&] { G::CastToStream(d, nullptr); }, "Bad object type"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.read), c.error) << c.name;
}

}  // namespace
}  // namespace font_resource_test
}  // namespace Core
