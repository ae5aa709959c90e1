// Composite fonts of real files against mutool trace: for every glyph that mutool draws with a
// CID font, the CID that reaches that glyph gives the same Unicode text and an advance within
// 0.001 em of mutool's. The files show text through Identity-H, so a code is its CID.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "core/fonts/base/font_repository.h"
#include "core/fonts/base/tests/fake_fonts.h"
#include "core/fonts/cid/cid_font_resource.h"
#include "core/fonts/cid/type0_font_resource.h"
#include "core/fonts/cid/type2_cid_font_resource.h"
#include "core/objects/model/pdf_object_reference.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace Core {
namespace type0_font_samples_test {
namespace {

// One drawn glyph. The text stays empty if the trace gives none that fits in single UTF-16 units,
// and the advance is in em.
struct TracedGlyph {
  std::u16string unicode;
  std::uint32_t glyph = 0;
  double advance = 0;
};

// Per font name (subset tag included): the glyphs mutool drew with it.
std::map<std::string, std::vector<TracedGlyph>> Trace(const std::filesystem::path& path) {
  const auto result = KeloTest::RunTool("mutool", {"trace", path.string()});
  EXPECT_EQ(result.status, 0) << result;
  std::map<std::string, std::vector<TracedGlyph>> glyphs;
  // The raw strings need the "re" delimiter because the patterns themselves contain a parenthesis
  // followed by a quote, which would end a plain raw string.
  static const std::regex span(R"re(<span font="([^"]+)")re");
  static const std::regex glyph(R"re(<g unicode="([^"]*)" glyph="(\d+)" x="[^"]*" y="[^"]*" adv="([^"]*)")re");
  std::istringstream lines(result.output);
  std::string line, font;
  std::smatch match;
  while (std::getline(lines, line)) {
    // A span line sets the current font, and the glyph lines after it are filed under that name
    // until the next span.
    if (std::regex_search(line, match, span))
      font = match[1];
    else if (std::regex_search(line, match, glyph)) {
      TracedGlyph traced;
      std::string text = match[1];
      // One character; XML entities for the few that need them.
      static const std::map<std::string, std::string> entities = {
          {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&quot;", "\""}, {"&apos;", "'"}};
      // The whole text is compared with an entity, so this relies on one character per glyph line.
      if (auto found = entities.find(text); found != entities.end()) text = found->second;
      std::u32string wide;
      for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For C3
        // 84, extra is 1, C3 & 1F is 3, and (3 << 6) | 4 gives U+00C4. The inner loop stops at the
        // end of the text if a sequence is cut short.
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t value = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k) value = (value << 6) | (text[i + k] & 0x3F);
        wide += value;
        i += 1 + extra;
      }
      // Characters beyond U+FFFF are dropped. A glyph left without text this way is later matched
      // by advance and glyph index alone.
      for (char32_t value : wide)
        if (value < 0x10000) traced.unicode += static_cast<char16_t>(value);
      traced.glyph = static_cast<std::uint32_t>(std::stoul(match[2]));
      traced.advance = std::stod(match[3]);
      glyphs[font].push_back(traced);
    }
  }
  return glyphs;
}

// The font objects that pdffonts lists as CID fonts, by name.
std::map<std::string, int> CidFonts(const std::filesystem::path& path) {
  const auto result = KeloTest::RunTool("pdffonts", {path.string()});
  std::map<std::string, int> fonts;
  std::istringstream lines(result.output);
  std::string line;
  for (int n = 0; std::getline(lines, line);) {
    // Skips the two heading lines and the fonts that are not CID fonts.
    if (++n <= 2 || line.find("CID") == std::string::npos) continue;
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);
    // The object number is the last token but one, before the generation. It is counted from the
    // end because the type can be two or three words long, which shifts the columns after it.
    fonts[tokens[0]] = std::stoi(tokens[tokens.size() - 2]);
  }
  return fonts;
}

// High byte first: CID 0x0123 becomes the bytes 01 23.
std::string Code(std::uint32_t cid) { return {static_cast<char>(cid >> 8), static_cast<char>(cid & 0xFF)}; }

class Type0FontSamplesOracleTest : public ::testing::TestWithParam<std::string> {};

// Goes backwards from each drawn glyph to the CIDs that reach it, then asks the font about those
// CIDs as codes. This works because the samples use codes equal to their CIDs.
TEST_P(Type0FontSamplesOracleTest, GlyphsMatchMutoolTrace) {
  const auto path = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(path);
  if (!KeloTest::HaveTool("mutool") || !KeloTest::HaveTool("pdffonts")) GTEST_SKIP() << "mutool or pdffonts missing";
  FontConstructors constructors = FakeFonts::Constructors();
  constructors.type0 = [](CFree_Type* ft, std::int32_t kind) { return std::make_shared<Type0FontResource>(kind, ft); };
  DocumentServices services;
  services.resourceFactories[ERK_Font] = FontRepository::MakeFactory(std::make_shared<FontRepository>(constructors));
  KeloTest::OpenDocument document(std::move(services));
  ASSERT_TRUE(document.Load(path));

  const auto traced = Trace(path);
  const auto fonts = CidFonts(path);
  // Without this check, an empty font list would leave the loop with nothing to do.
  ASSERT_FALSE(fonts.empty());
  std::size_t checked = 0;
  for (const auto& [name, object] : fonts) {
    SCOPED_TRACE(name);
    const PDFObjectReference reference(object, 0);
    const auto font = document.GetRepository()->GetResourceAs<Type0FontResource>(ERK_Font, &reference);
    ASSERT_TRUE(font && font->GetDescendant());
    const auto& descendant = *font->GetDescendant();
    ASSERT_TRUE(descendant.GetFace()) << "the embedded program opens";
    // mutool drops "-Identity-H" style suffixes from the name it prints.
    auto glyphs = traced.find(name);
    // If the name has no such suffix, rfind gives npos and substr returns the full name, so the
    // second search just fails again.
    if (glyphs == traced.end()) glyphs = traced.find(name.substr(0, name.rfind("-Identity")));
    // A listed font that draws nothing in the trace has nothing to compare; the final count makes
    // sure that not every font was passed over.
    if (glyphs == traced.end()) continue;
    // Glyph to the CIDs that reach it.
    std::multimap<std::uint32_t, std::uint32_t> cids;
    // Several CIDs may share a glyph, hence the multimap. The counter is wider than 16 bits, as a
    // 16-bit one would wrap at 0xFFFF and never end the loop.
    for (std::uint32_t cid = 0; cid <= 0xFFFF; ++cid) cids.emplace(descendant.CIDToGID(cid), cid);
    for (const TracedGlyph& glyph : glyphs->second) {
      SCOPED_TRACE(glyph.glyph);
      bool matched = false;
      auto [from, to] = cids.equal_range(glyph.glyph);
      // One fitting CID is enough: the trace names the glyph but not the CID it came from, and
      // CIDs sharing a glyph may differ in text or width.
      for (auto it = from; it != to && !matched; ++it) {
        const std::string code = Code(it->second);
        // GetUnicode gives a single unit, so only the first unit of the traced text is compared.
        const bool sameText = glyph.unicode.empty() || glyph.unicode.front() == font->GetUnicode(code);
        matched = sameText && std::abs(font->GetWidth(code) - glyph.advance) <= 0.001 &&
                  font->GetGlyphIndex(code) == static_cast<std::int32_t>(glyph.glyph);
      }
      EXPECT_TRUE(matched) << "adv " << glyph.advance;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0u);
}

INSTANTIATE_TEST_SUITE_P(Samples, Type0FontSamplesOracleTest,
                         ::testing::Values("luatex-v16-outlines.pdf", "linearized-xrefstm-xetex.pdf",
                                           "cjk-korean-xetex.pdf", "word-cid-truetype-hybrid.pdf"),
                         [](const auto& info) {
                           // Test names may not contain dots or hyphens: "cjk-korean-xetex.pdf"
                           // becomes "cjk_korean_xetex".
                           std::string name = info.param.substr(0, info.param.find('.'));
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace type0_font_samples_test
}  // namespace Core
