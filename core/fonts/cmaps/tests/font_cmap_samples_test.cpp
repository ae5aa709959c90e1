// The ToUnicode CMaps of real files against what mutool reads from them: for fonts with an
// Identity-H encoding and an identity CIDToGIDMap a code is its glyph id, so every glyph that
// `mutool trace` prints must map to the text it prints.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <regex>
#include <string>

#include "core/fonts/cmaps/font_cmap.h"
#include "core/objects/base/critical_section.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/file/xref_table.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace Core {
namespace font_cmap_samples_test {
namespace {

// The first character of an XML attribute value in UTF-8, entities resolved.
char32_t FirstCharacter(const std::string& text) {
  // Both overloads give 0 for empty text, so a glyph without text on either side compares equal.
  if (text.empty()) return 0;
  if (text[0] == '&') {
    if (text.rfind("&lt;", 0) == 0) return '<';
    if (text.rfind("&gt;", 0) == 0) return '>';
    if (text.rfind("&amp;", 0) == 0) return '&';
    if (text.rfind("&quot;", 0) == 0) return '"';
    if (text.rfind("&apos;", 0) == 0) return '\'';
    // Tested before "&#", which is also a prefix of "&#x41;": read as decimal, that would stop at
    // the x and give 0. The conversion ends by itself at the semicolon.
    if (text.rfind("&#x", 0) == 0) return static_cast<char32_t>(std::strtoul(text.c_str() + 3, nullptr, 16));
    if (text.rfind("&#", 0) == 0) return static_cast<char32_t>(std::strtoul(text.c_str() + 2, nullptr, 10));
  }
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(0);
  if (lead < 0x80) return lead;
  // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For EA B0 80
  // extra is 2 and the mask 0x0F, so the value goes from 0xA to 0x2B0 to 0xAC00. A sequence cut
  // short ends with the text.
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t value = lead & (0x3F >> extra);
  for (int i = 1; i <= extra && static_cast<std::size_t>(i) < text.size(); ++i) value = (value << 6) | (byte(i) & 0x3F);
  return value;
}

char32_t FirstCharacter(const std::u16string& text) {
  if (text.empty()) return 0;
  if (text.size() > 1 && text[0] >= 0xD800 && text[0] < 0xDC00) {
    // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return 0x10000 + ((static_cast<char32_t>(text[0]) - 0xD800) << 10) + (text[1] - 0xDC00);
  }
  return text[0];
}

// The ToUnicode CMap of each Type 0 font of the file, by the font's name.
std::map<std::string, std::shared_ptr<FontCMap>> ToUnicodeCMaps(PDFFile& file) {
  std::map<std::string, std::shared_ptr<FontCMap>> cmaps;
  const std::int32_t size = file.GetXrefTable()->GetSize();
  // Starts at 1 because object 0 heads the free list in a PDF; objects are asked for with
  // generation 0 only.
  for (std::int32_t number = 1; number < size; ++number) {
    PDFObject* object = file.LoadObjByRef(PDFObjectReference(number, 0));
    if (!object || object->GetType() != EPOT_Dictionary) continue;
    auto& font = static_cast<PDFObjectDictionary&>(*object);
    const PDFObject* subtype = font.Get("Subtype");
    const PDFObject* baseFont = font.Get("BaseFont");
    PDFObject* toUnicode = font.Get("ToUnicode");
    // The type tests come before the casts, which check nothing themselves.
    if (!subtype || subtype->GetType() != EPOT_Name || !static_cast<const PDFObjectName*>(subtype)->Is("Type0") ||
        !baseFont || baseFont->GetType() != EPOT_Name || !toUnicode) {
      continue;
    }
    auto cmap = std::make_shared<FontCMap>();
    // A failed load is reported without ending the scan, and the CMap is still recorded.
    EXPECT_TRUE(cmap->Load(toUnicode->Resolve(&file), &file, false));
    // When two fonts share a name, the one with the higher object number stays.
    cmaps[static_cast<const PDFObjectName*>(baseFont)->GetName()] = cmap;
  }
  return cmaps;
}

class FontCMapSamplesOracleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FontCMapSamplesOracleTest, ToUnicodeMatchesMutool) {
  const std::filesystem::path path = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(path);
  KELO_REQUIRE_TOOL("mutool");
  CriticalSection documentLock;
  PDFFile file(documentLock);
  ASSERT_NO_THROW(file.Load(path));
  const auto cmaps = ToUnicodeCMaps(file);
  ASSERT_FALSE(cmaps.empty());

  const KeloTest::ToolResult trace = KeloTest::RunTool("mutool", {"trace", path.string()});
  ASSERT_TRUE(trace.Succeeded()) << trace;
  // The raw strings need the "re" delimiter because the pattern itself contains a parenthesis
  // followed by a quote.
  const std::regex span(R"re(<span font="([^"]*)")re");
  const std::regex glyph(R"re(<g unicode="([^"]*)" glyph="(\d+)")re");
  // Holds from one span line to the next, so glyph lines use the font of the span above them. It
  // is null for a font without a collected CMap, whose glyphs are then skipped.
  const FontCMap* current = nullptr;
  std::string currentName;
  int compared = 0;
  std::size_t start = 0;
  while (start < trace.output.size()) {
    std::size_t end = trace.output.find('\n', start);
    // A last line without a line feed runs to the end of the output; start then passes the size
    // and the loop ends.
    if (end == std::string::npos) end = trace.output.size();
    const std::string line = trace.output.substr(start, end - start);
    start = end + 1;
    std::smatch match;
    if (std::regex_search(line, match, span)) {
      const auto it = cmaps.find(match[1].str());
      current = it == cmaps.end() ? nullptr : it->second.get();
      currentName = match[1].str();
    } else if (current && std::regex_search(line, match, glyph)) {
      const unsigned id = static_cast<unsigned>(std::stoul(match[2].str()));
      // The code is two bytes, high byte first: glyph 300 is 0x012C and becomes 01 2C.
      const std::string code{static_cast<char>(id >> 8), static_cast<char>(id & 0xFF)};
      EXPECT_EQ(FirstCharacter(current->GetUnicode(code)), FirstCharacter(match[1].str()))
          << currentName << " glyph " << id;
      ++compared;
    }
  }
  // Without this the test would pass when no trace line matched the patterns or no font name was
  // found.
  EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, FontCMapSamplesOracleTest,
                         ::testing::Values("cjk-korean-xetex.pdf", "word-cid-truetype-hybrid.pdf"));

}  // namespace
}  // namespace font_cmap_samples_test
}  // namespace Core
