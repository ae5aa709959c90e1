// A composite font made from an installed TrueType face found by family, end to end: the text is
// written with the codes the font gives for it, the document saved, and the result read back by
// qpdf, pdffonts, pdftotext and FreeType: a CID TrueType font, embedded as a subset with a
// six-letter tag, whose text extracts as written.

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <sstream>

#include "core/document/document/repository.h"
#include "core/fonts/base/dictionary_getters.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/base/tests/fake_fonts.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/fonts/cid/type0_font_resource.h"
#include "core/fonts/system/system_fonts.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/write/save_context.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace new_text_font_oracle_test {
namespace {

const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A table of installed fonts holding DejaVu Sans only.
SystemFonts InstalledDejaVu() {
  SystemFontInfo dejaVu;
  dejaVu.IsTrueType = 1;
  dejaVu.FamilyName = "DejaVu Sans";
  dejaVu.FilePath = kDejaVuSans;
  return SystemFonts({dejaVu});
}

// A one-page document whose content stream, object 4, is empty. The first test puts its own page
// and content under numbers 3 and 4.
std::string OnePage() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 200] /Contents 4 0 R >>");
  pdf.AddStream(4, "", "");
  pdf.AddXrefSection("<< /Size 5 /Root 1 0 R >>");
  return pdf.Bytes();
}

// Two uppercase digits per byte, high half first: byte 0x2B gives "2B". The loop variable is
// unsigned because a negative char would index before the digit table.
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 0xF]};
  return out;
}

// Document services whose font factory makes real composite fonts, while the other font
// constructors stay fakes.
DocumentServices FontServices() {
  FontConstructors constructors = FakeFonts::Constructors();
  constructors.type0 = [](CFree_Type* ft, std::int32_t kind) { return std::make_shared<Type0FontResource>(kind, ft); };
  DocumentServices services;
  services.resourceFactories[ERK_Font] = FontRepository::MakeFactory(std::make_shared<FontRepository>(constructors));
  return services;
}

TEST(NewTextFontOracleTest, SavedSubsetFontReadsBack) {
  if (!std::filesystem::exists(kDejaVuSans)) GTEST_SKIP() << kDejaVuSans << " is not installed";
  for (const char* tool : {"qpdf", "pdffonts", "pdftotext"})
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  KeloTest::ScratchFolder scratch;
  const auto in = scratch / "in.pdf";
  const auto out = scratch / "out.pdf";
  KeloTest::WriteFile(in, OnePage());
  // The bytes of the source font file, needed only for its size in the comparison with the
  // embedded subset.
  const std::string text = KeloTest::ReadFile(kDejaVuSans);
  const std::u16string written = u"Kelo Ärger écrit";

  {
    // This scope ends the writing document before the checks start, so everything below depends on
    // the saved file alone.
    KeloTest::OpenDocument document(FontServices());
    ASSERT_TRUE(document.Load(in));
    PDFFile& file = document.GetPDFFile();
    // The lookup keeps to this table by address, so the table is a named local declared ahead of
    // it.
    const SystemFonts installed = InstalledDejaVu();
    FontLookup lookup(*document.GetRepository(), &installed);
    auto font = std::dynamic_pointer_cast<Type0FontResource>(lookup.GetSystemFont({"DejaVu Sans", 1}, 0));
    ASSERT_TRUE(font);
    ASSERT_TRUE(font->IsEmbeddingRequired());
    std::vector<std::string> codes;
    std::string shown;
    for (char16_t unit : written) {
      codes.push_back(font->EncodeUnicode(unit));
      // Each character must give a full two-byte code. A shorter result would shift the pairing of
      // all bytes after it in the shown string.
      ASSERT_EQ(codes.back().size(), 2u);
      shown += codes.back();
    }
    // The codes are registered before Save, since the font written there is expected to be a
    // subset that covers them. The sixteen characters hold twelve different ones, so some codes
    // are passed more than once.
    font->AddUsedCodes(codes);
    auto saved = font->Save(document.GetRepository().get());
    ASSERT_TRUE(saved && saved->GetType() == EPOT_Reference);

    PDFObjectDictionary fonts;
    fonts.Set("F1", *saved);
    PDFObjectDictionary resources;
    resources.Set("Font", fonts);
    // The page is built anew because the one in the input has no Resources entry through which the
    // content could name F1.
    auto page = std::make_shared<PDFObjectDictionary>();
    page->Set("Type", PDFObjectName("Page"));
    page->Set("Parent", PDFObjectReference(2, 0));
    page->Set("MediaBox", PDFObjectArray(Math::Rectangle(0, 0, 400, 200)));
    page->Set("Resources", resources);
    page->Set("Contents", PDFObjectReference(4, 0));
    // A hex string needs no escaping, whereas a code byte equal to a parenthesis or backslash
    // would break a literal string. Sixteen two-byte codes give 64 digits.
    const std::string content = "BT /F1 24 Tf 20 100 Td <" + Hex(shown) + "> Tj ET";
    auto stream = std::make_shared<PDFObjectStream>();
    stream->SetData(std::vector<std::uint8_t>(content.begin(), content.end()));
    // These bytes were made in memory and not read from the input, so the stream is marked as
    // decoded and not releasable before it becomes object 4.
    stream->SetState(StreamState::Decoded);
    stream->SetReleasable(false);
    // Reusing numbers 3 and 4 keeps the existing references valid: the page tree still names 3 0
    // R, and the new page names 4 0 R.
    file.SetIndirectObject(page, 3);
    file.SetIndirectObject(stream, 4);
    SaveContext context;
    ASSERT_EQ(document.Save(out, false, context), Document::kSaved);
  }

  EXPECT_TRUE(KeloTest::QpdfCheck(out));
  const auto fonts = KeloTest::RunTool("pdffonts", {out.string()});
  ASSERT_EQ(fonts.status, 0) << fonts;
  std::istringstream rows(fonts.output);
  std::string line;
  // The first two lines of pdffonts are the column titles and a dashed rule, so the third line is
  // the first font.
  std::getline(rows, line);
  std::getline(rows, line);
  ASSERT_TRUE(std::getline(rows, line)) << fonts.output;
  std::istringstream words(line);
  std::vector<std::string> tokens;
  for (std::string word; words >> word;) tokens.push_back(word);
  // The type takes two words, so the tokens run: name, "CID", "TrueType", encoding, embedded,
  // subset, Unicode map, object number and generation. That makes nine, and puts the embedded flag
  // at index 4 and the subset flag at index 5.
  ASSERT_GE(tokens.size(), 9u) << line;
  EXPECT_EQ(tokens[1] + " " + tokens[2], "CID TrueType") << line;
  EXPECT_EQ(tokens[4], "yes") << "embedded: " << line;
  EXPECT_EQ(tokens[5], "yes") << "subset: " << line;
  // A tag of six capitals comes before the plus sign, as in "ABCDEF+Name", so the sign is at index
  // 6.
  EXPECT_EQ(tokens[0].find('+'), 6u) << line;
  for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(tokens[0][i] >= 'A' && tokens[0][i] <= 'Z') << line;

  const auto extracted = KeloTest::RunTool("pdftotext", {out.string(), "-"});
  ASSERT_EQ(extracted.status, 0) << extracted;
  // Only the first line is compared, because pdftotext adds line and page breaks after the text.
  EXPECT_EQ(extracted.output.substr(0, extracted.output.find('\n')), "Kelo Ärger écrit");

  // The embedded program: a subset that FreeType opens, smaller than the source.
  KeloTest::OpenDocument reread;
  ASSERT_TRUE(reread.Load(out));
  PDFFile& file = reread.GetPDFFile();
  const PDFObjectReference pageReference(3, 0);
  const PDFObject* page = file.LoadObjByRef(pageReference);
  ASSERT_TRUE(page);
  // The path to the program is page, Resources, Font, F1, first descendant, FontDescriptor,
  // FontFile2; the last key is the one for TrueType programs.
  const auto& resources = DictionaryGetters::GetDictionary(*page, &file, "Resources");
  const auto& fontDictionary =
      DictionaryGetters::GetDictionary(DictionaryGetters::GetDictionary(resources, &file, "Font"), &file, "F1");
  const auto& descendants = DictionaryGetters::GetArray(fontDictionary, &file, "DescendantFonts");
  const auto& descendant = DictionaryGetters::CastToDictionary(*descendants.Get(0), &file);
  const auto& descriptor = DictionaryGetters::GetDictionary(descendant, &file, "FontDescriptor");
  const PDFObjectStream* embedded = DictionaryGetters::GetStream(descriptor, &file, "FontFile2", true);
  ASSERT_TRUE(embedded);
  const std::string bytes = const_cast<PDFObjectStream*>(embedded)->GetData(&file);
  // With a dozen different characters in use, the subset has to stay under a quarter of the full
  // font file.
  EXPECT_LT(bytes.size(), text.size() / 4);
  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face;
  // FreeType reads from this buffer without copying it, so the bytes must live until the face is
  // released. The check does not end the test, so the library is released on failure too.
  EXPECT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                               static_cast<FT_Long>(bytes.size()), 0, &face),
            0);
  if (face) FT_Done_Face(face);
  FT_Done_FreeType(library);
}

// Every appearance that uses the font saves it: once written, the font is written again only
// when a code was added since, not for each resource that names it.
TEST(NewTextFontOracleTest, TheFontIsWrittenAgainOnlyForNewCodes) {
  if (!std::filesystem::exists(kDejaVuSans)) GTEST_SKIP() << kDejaVuSans << " is not installed";
  KeloTest::ScratchFolder scratch;
  const auto in = scratch / "in.pdf";
  KeloTest::WriteFile(in, OnePage());
  KeloTest::OpenDocument document(FontServices());
  ASSERT_TRUE(document.Load(in));
  PDFFile& file = document.GetPDFFile();
  const SystemFonts installed = InstalledDejaVu();
  FontLookup lookup(*document.GetRepository(), &installed);
  auto font = std::dynamic_pointer_cast<Type0FontResource>(lookup.GetSystemFont({"DejaVu Sans", 1}, 0));
  ASSERT_TRUE(font);
  // The number of the font's ToUnicode map after a save: a new one with each write.
  const auto save = [&] {
    auto saved = font->Save(document.GetRepository().get());
    EXPECT_TRUE(saved && saved->GetType() == EPOT_Reference);
    // Follows the returned reference to the font dictionary in the file, so the result reflects
    // what Save stored there.
    const PDFObject* written = file.LoadObjByRef(static_cast<const PDFObjectReference&>(*saved));
    EXPECT_TRUE(written && written->GetType() == EPOT_Dictionary);
    const PDFObject* map = static_cast<const PDFObjectDictionary&>(*written).Get("ToUnicode");
    EXPECT_TRUE(map && map->GetType() == EPOT_Reference);
    // Object number 0 never names a usable object, so it can stand for a missing map.
    return map ? static_cast<const PDFObjectReference&>(*map).GetNumber() : 0;
  };
  // The first code makes the first write; the two saves after it add nothing and must keep the
  // same map number.
  font->AddUsedCodes({font->EncodeUnicode(u'\u0416')});
  const std::int32_t first = save();
  EXPECT_EQ(save(), first);
  EXPECT_EQ(save(), first);
  font->AddUsedCodes({font->EncodeUnicode(u'\u0416')});  // one it has
  EXPECT_EQ(save(), first);
  // The small letter has a code of its own, unlike the capital added before, so the next save must
  // write again and the one after it must not.
  font->AddUsedCodes({font->EncodeUnicode(u'\u0436')});
  const std::int32_t second = save();
  EXPECT_NE(second, first);
  EXPECT_EQ(save(), second);
}

}  // namespace
}  // namespace new_text_font_oracle_test
}  // namespace Core
