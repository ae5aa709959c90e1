// The descriptors of real files against pdffonts: for every font it lists, the program kind that
// the descriptor gives matches its type, "emb" whether a program was read, "sub" the subset tag.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "core/fonts/base/font_repository.h"
#include "core/fonts/base/tests/fake_fonts.h"
#include "core/fonts/base/tests/pdffonts_rows.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace Core {
namespace font_descriptor_oracle_test {
namespace {

// Plain and CID TrueType share one kind, since the kind describes the embedded program and not the
// font dictionary around it. An unlisted type gives -1.
std::int32_t KindOfType(const std::string& type) {
  static const std::map<std::string, std::int32_t> kinds = {{"Type 1", EFPK_Type1},
                                                            {"TrueType", EFPK_TrueType},
                                                            {"Type 1C", EFPK_Type1C},
                                                            {"CID Type 0C", EFPK_CIDFontType0C},
                                                            {"TrueType (CID)", EFPK_TrueType}};
  const auto it = kinds.find(type);
  return it == kinds.end() ? -1 : it->second;
}

class FontDescriptorOracleTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FontDescriptorOracleTest, ProgramKindAndSubsetFlagMatchPdffonts) {
  const auto path = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(path);
  if (!KeloTest::HaveTool("pdffonts")) GTEST_SKIP() << "pdffonts is not installed";
  DocumentServices services;
  // Fake fonts are enough here: the name, the descriptor and the subset test all come from the
  // shared base class, which reads the real file.
  services.resourceFactories[ERK_Font] =
      FontRepository::MakeFactory(std::make_shared<FontRepository>(FakeFonts::Constructors()));
  KeloTest::OpenDocument document(std::move(services));
  ASSERT_TRUE(document.Load(path));
  const auto rows = PdffontsRows::Read(path);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Rows supply the object number only; generation 0 is assumed.
    const PDFObjectReference reference(row.object, 0);
    const auto font = document.GetRepository()->GetResourceAs<GlyphableFontResource>(ERK_Font, &reference);
    ASSERT_TRUE(font && font->GetDescription());
    const auto& description = *font->GetDescription();
    EXPECT_EQ(font->GetBaseFont(), row.name);
    EXPECT_EQ(font->IsSubset(), row.subset);
    // A font counts as embedded only when the descriptor names a program kind and also holds the
    // program.
    EXPECT_EQ(description.FontFileKind != EFPK_None && description.HasFontFile(), row.embedded);
    // For a font that is not embedded the listed type says nothing about a program, so the kind is
    // compared only for embedded ones.
    if (row.embedded) {
      EXPECT_EQ(description.FontFileKind, KindOfType(row.type)) << row.type;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, FontDescriptorOracleTest,
                         ::testing::Values("truetype-quartz-v13.pdf", "ccitt-pdftex-v14.pdf",
                                           "linearized-groff-gs.pdf"),
                         [](const auto& info) {
                           // Test names may not contain dots or hyphens, so "ccitt-pdftex-v14.pdf"
                           // becomes "ccitt_pdftex_v14". Samples must still differ after this
                           // change.
                           std::string name = info.param.substr(0, info.param.find('.'));
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace font_descriptor_oracle_test
}  // namespace Core
