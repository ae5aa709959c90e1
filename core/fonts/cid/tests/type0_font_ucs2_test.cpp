// Japanese text in a CIDFontType0 font without an embedded program or ToUnicode CMap, shown
// through UniJIS-UCS2-H and -V (fixtures made once with reportlab): Unicode comes from the
// predefined Adobe-Japan1-UCS2 CMap and matches pdftotext, both ways.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/fonts/base/font_repository.h"
#include "core/fonts/base/tests/fake_fonts.h"
#include "core/fonts/cid/cid_font_resource.h"
#include "core/fonts/cid/type0_font_resource.h"
#include "core/fonts/cmaps/cmap_tables.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/system/system_fonts.h"
#include "core/objects/model/pdf_object_reference.h"
#include "testing/open_document.h"
#include "testing/tool_runner.h"

namespace Core {
namespace type0_font_ucs2_test {
namespace {

const std::u16string kShown = u"日本語のテキスト、縦書き";

std::u16string FromUtf8(const std::string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t value = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k) value = (value << 6) | (text[i + k] & 0x3F);
    if (value >= 0x20 && value < 0x10000) out += static_cast<char16_t>(value);
    i += 1 + extra;
  }
  return out;
}

std::string Code(char16_t unit) { return {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)}; }

TEST(Type0FontUcs2OracleTest, DecodesAsPdftotextAndEncodesBack) {
  if (!KeloTest::HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  struct Case {
    const char* file;
    bool vertical;
  };
  std::shared_ptr<const CMapTables> sharedUcs2;
  for (const Case& c : {Case{"japanese-ucs2-h.pdf", false}, Case{"japanese-ucs2-v.pdf", true}}) {
    SCOPED_TRACE(c.file);
    const std::string path = std::string(KELO_SOURCE_DIR) + "/core/fonts/cid/tests/data/" + c.file;
    FontConstructors constructors = FakeFonts::Constructors();
    constructors.type0 = [](CFree_Type* ft, std::int32_t kind) {
      return std::make_shared<Type0FontResource>(kind, ft);
    };
    DocumentServices services;
    services.resourceFactories[ERK_Font] = FontRepository::MakeFactory(std::make_shared<FontRepository>(constructors));
    KeloTest::OpenDocument document(std::move(services));
    ASSERT_TRUE(document.Load(path));
    const PDFObjectReference reference(3, 0);
    const auto font = document.GetRepository()->GetResourceAs<Type0FontResource>(ERK_Font, &reference);
    ASSERT_TRUE(font);
    ASSERT_TRUE(font->GetUCS2()) << "Adobe-Japan1-UCS2 loads";
    // Fonts of different documents share the one parsed predefined CMap.
    if (sharedUcs2) {
      EXPECT_EQ(font->GetUCS2()->GetTables(), sharedUcs2);
    }
    sharedUcs2 = font->GetUCS2()->GetTables();
    EXPECT_EQ(font->IsVertical(), c.vertical);
    EXPECT_EQ(font->GetOrdering(), "Japan1");
    EXPECT_FALSE(font->GetDescendant()->GetFace()) << "no Latin substitute draws Japanese CIDs";

    const auto text = KeloTest::RunTool("pdftotext", {path, "-"});
    ASSERT_EQ(text.status, 0) << text;
    std::u16string expected = FromUtf8(text.output);
    // pdftotext gives vertical presentation forms where the UCS2 CMap gives the character
    // itself: the ideographic comma of vertical writing.
    if (c.vertical) std::replace(expected.begin(), expected.end(), u'\xFE11', u'\x3001');
    std::size_t roundTrips = 0;
    ASSERT_EQ(expected.size(), kShown.size());
    for (std::size_t i = 0; i < kShown.size(); ++i) {
      SCOPED_TRACE(i);
      const std::string code = Code(kShown[i]);
      EXPECT_EQ(font->GetUnicode(code), expected[i]);
      EXPECT_NE(font->GetGlyphIndex(code), 0) << "a CID of the collection";
      const auto metrics = font->GetVerticalMetrics(code);
      EXPECT_EQ(metrics.w1y, -1000);
      EXPECT_EQ(metrics.vy, 880);
      // Encoding the shown character gives a code of the same CID, or no code where the UCS2
      // CMap's reverse lookup picks another CID of the character than the one the Encoding
      // reaches: never a code of some other glyph.
      const std::string encoded = font->EncodeUnicode(kShown[i]);
      if (encoded.size() == 2)
        EXPECT_EQ(font->GetGlyphIndex(encoded), font->GetGlyphIndex(code));
      else
        EXPECT_EQ(encoded, std::string(1, '\0'));
      if (encoded.size() == 2) ++roundTrips;
    }
    EXPECT_GE(roundTrips, kShown.size() / 2);
    // A character outside the collection has no code, rather than the code of CID 0.
    EXPECT_EQ(font->EncodeUnicodeByEncoding(u'\x0E01'), "");
    EXPECT_FALSE(font->CanEncode(u'\x0E01'));
  }
}

}  // namespace
}  // namespace type0_font_ucs2_test
}  // namespace Core

namespace Core {
namespace type0_font_ucs2_test {
namespace {

const std::string kIpaMincho = "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf";

// Without a program of its own the font draws through an installed font of its character
// collection: CID to Unicode to that font's glyph.
TEST(Type0FontUcs2OracleTest, DrawsThroughAnInstalledFontOfTheCollection) {
  if (!std::filesystem::exists(kIpaMincho)) GTEST_SKIP() << kIpaMincho << " is not installed";
  SystemFontInfo ipa;
  ipa.IsTrueType = 1;
  ipa.FamilyName = "IPAMincho";
  ipa.FilePath = kIpaMincho;
  const SystemFonts installed({ipa});
  FontConstructors constructors = FakeFonts::Constructors();
  constructors.type0 = [&](CFree_Type* ft, std::int32_t kind) {
    return std::make_shared<Type0FontResource>(kind, ft, &installed);
  };
  DocumentServices services;
  services.resourceFactories[ERK_Font] = FontRepository::MakeFactory(std::make_shared<FontRepository>(constructors));
  KeloTest::OpenDocument document(std::move(services));
  ASSERT_TRUE(document.Load(std::string(KELO_SOURCE_DIR) + "/core/fonts/cid/tests/data/japanese-ucs2-h.pdf"));
  const PDFObjectReference reference(3, 0);
  const auto font = document.GetRepository()->GetResourceAs<Type0FontResource>(ERK_Font, &reference);
  ASSERT_TRUE(font);
  const auto& face = font->GetDescendant()->GetFace();
  ASSERT_TRUE(face);
  EXPECT_EQ(face->GetFamilyName(), "IPAMincho");
  EXPECT_EQ(font->GetProgramSource(), 1);
  const auto glyphOfUnicode = face->GetUnicodeGlyphMap();
  for (char16_t unit : kShown) {
    SCOPED_TRACE(static_cast<int>(unit));
    ASSERT_TRUE(glyphOfUnicode.contains(unit));
    EXPECT_EQ(font->GetGlyphIndex(Code(unit)), static_cast<std::int32_t>(glyphOfUnicode.at(unit)));
  }
}

}  // namespace
}  // namespace type0_font_ucs2_test
}  // namespace Core
