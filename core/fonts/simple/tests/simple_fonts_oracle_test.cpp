// Real files against mutool and pdffonts: every glyph that a page shows in a Type 1 or TrueType
// font, decoded with our fonts, has the Unicode text, glyph name and advance that `mutool trace`
// prints (differences the fonts mean to have are listed with their reasons in
// data/trace_differences.txt), and each font reports the type, encoding and flags that pdffonts
// lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/content/stream/recording_content_adaptor.h"
#include "core/document/document/document.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/fonts/base/dictionary_getters.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/base/tests/pdffonts_rows.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/fonts/simple/true_type_font_resource.h"
#include "core/fonts/simple/type1_font_resource.h"
#include "core/fonts/standard14/standard_fonts.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/wrappers/cpdf_dictionary.h"
#include "core/parsers/content_stream_parser.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace Core {
namespace simple_fonts_oracle_test {
namespace {

// Expected differences are keyed by these file names, so renaming or removing a sample also
// touches data/trace_differences.txt.
const char* const kSamples[] = {
    "std14-helloworld-v17.pdf", "fpdf-images-smask.pdf",      "truetype-quartz-v13.pdf", "word-cid-truetype-hybrid.pdf",
    "ccitt-pdftex-v14.pdf",     "pdftex-outlines-labels.pdf", "linearized-groff-gs.pdf", "type3-type1c-v12.pdf",
};

// One shown code with the font that was current when it was shown. The shared pointer keeps the
// font alive after the collector has moved on to another one.
struct ShownGlyph {
  std::shared_ptr<SymbolFontResource> font;
  std::string code;
};

// Collects the codes each shown string gives, with the simple font current at that point, and
// follows form XObjects with their own resources.
class ShownTextCollector : public RecordingContentAdaptor {
 public:
  ShownTextCollector(Repository& store, PDFFile& file, const PDFObjectDictionary* resources,
                     std::vector<ShownGlyph>& glyphs, int depth = 0)
      : store_(store), file_(file), resources_(resources), glyphs_(glyphs), depth_(depth) {}

  // The font is the one part of the graphics state that matters here, so it is all that is
  // stacked. It may be null, when the current font is one the test does not check.
  void SaveState() override { stack_.push_back(font_); }
  void RestoreState() override {
    // A restore without a matching save leaves the current font as it is.
    if (stack_.empty()) return;
    font_ = stack_.back();
    stack_.pop_back();
  }
  void SetFont(const std::string& name, float) override {
    // Cleared first, so that a font which is missing, direct or fails to load leaves none current.
    // Show then skips its text instead of crediting it to the font before.
    font_.reset();
    const PDFObject* entry = Resource("Font", name);
    // The repository is asked by reference, so a font dictionary written directly in the resources
    // is passed over.
    if (!entry || entry->GetType() != EPOT_Reference) return;
    try {
      font_ = store_.GetResourceAs<SymbolFontResource>(ERK_Font, static_cast<const PDFObjectReference*>(entry));
    } catch (const std::runtime_error& error) {
      // Type 3 and Type 0 fonts are not ours to check; every other font must load.
      if (std::string(error.what()) != "Font kind not supported") ADD_FAILURE() << name << ": " << error.what();
    }
  }
  void ShowText(const PDFObject& text) override { Show(text); }
  void NextLineShowText(const PDFObject& text) override { Show(text); }
  void SetSpacingNextLineShowText(float, float, const PDFObject& text) override { Show(text); }
  void ShowTextArray(const PDFObjectArray& items) override {
    // The numbers between the strings are position adjustments; Show drops them by their type.
    for (std::size_t i = 0; i < items.Size(); ++i) Show(*items.Get(i));
  }
  void PaintXObject(const std::string& name) override {
    const PDFObject* entry = Resource("XObject", name);
    const PDFObject* object = entry ? entry->Resolve(&file_) : nullptr;
    // The depth limit ends forms that paint themselves: the page's collector has depth 0, and one
    // at depth 9 opens no further form.
    if (!object || object->GetType() != EPOT_Stream || depth_ > 8) return;
    auto& stream = const_cast<PDFObjectStream&>(static_cast<const PDFObjectStream&>(*object));
    const PDFObjectName* subtype = DictionaryGetters::GetName(stream, &file_, "Subtype", false);
    if (!subtype || !subtype->Is("Form")) return;
    const PDFObjectDictionary* resources = DictionaryGetters::GetDictionary(stream, &file_, "Resources", false);
    // A form without Resources of its own looks names up in those of its parent. The inner
    // collector appends to the same glyph list, which keeps the drawing order across nesting.
    ShownTextCollector inner(store_, file_, resources ? resources : resources_, glyphs_, depth_ + 1);
    // The form starts with the font current at the point of painting. What it selects stays in the
    // inner collector, so the outer font is unchanged afterwards.
    inner.font_ = font_;
    ContentStreamParser::Parse(stream.GetData(&file_), inner);
  }

 private:
  const PDFObject* Resource(const char* kind, const std::string& name) const {
    if (!resources_) return nullptr;
    const PDFObjectDictionary* group = DictionaryGetters::GetDictionary(*resources_, &file_, kind, false);
    // The entry is handed back unresolved, because SetFont needs the reference itself.
    return group ? group->Get(name) : nullptr;
  }
  void Show(const PDFObject& text) {
    if (!font_ || (text.GetType() != EPOT_Literal && text.GetType() != EPOT_HexString)) return;
    // Simple fonts have one-byte codes, so a string of three bytes adds three glyphs.
    for (const std::string& code :
         SimpleFontResource::SplitCodes(static_cast<const PDFObjectString&>(text).GetBytes())) {
      glyphs_.push_back({font_, code});
    }
  }

  Repository& store_;
  PDFFile& file_;
  const PDFObjectDictionary* resources_;
  std::vector<ShownGlyph>& glyphs_;
  int depth_;
  std::shared_ptr<SymbolFontResource> font_;
  std::vector<std::shared_ptr<SymbolFontResource>> stack_;
};

// One glyph element of the trace. The advance is per unit of font size, the same scale as
// GetWidth, so the two compare directly.
struct TracedGlyph {
  std::string font;
  std::string unicode;
  std::string glyph;
  double advance = 0;
};

// Undoes the XML escaping of attribute values, so that a traced "&amp;" compares equal to our "&".
// Text outside entities is copied byte by byte, which leaves UTF-8 sequences intact.
std::string Unescape(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      result += text[i];
      continue;
    }
    const std::size_t end = text.find(';', i);
    const std::string entity = text.substr(i + 1, end - i - 1);
    static const std::map<std::string, std::string> named = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    if (const auto found = named.find(entity); found != named.end()) {
      result += found->second;
    } else if (entity.starts_with("#x")) {
      // Numeric entities are read as hexadecimal and kept when they are ASCII: "&#x41;" gives "A".
      const unsigned long value = std::stoul(entity.substr(2), nullptr, 16);
      if (value < 0x80) result += static_cast<char>(value);
    }
    // Moves to the semicolon; the loop's increment then steps past it.
    i = end;
  }
  return result;
}

// Every glyph of every page, in drawing order, with the span's font name. Text drawn in a mode
// that fills and strokes (or clips too) is traced once per operation: the repeats are dropped.
std::vector<std::vector<TracedGlyph>> Trace(const std::filesystem::path& path) {
  const auto result = KeloTest::RunTool("mutool", {"trace", path.string()});
  std::vector<std::vector<TracedGlyph>> pages;
  std::istringstream lines(result.output);
  // The patterns contain a parenthesis followed by a quote, which would end a plain raw string,
  // hence the "re" delimiter.
  static const std::regex span(R"re(<span font="([^"]*)")re");
  static const std::regex glyph(R"re(<g unicode="([^"]*)" glyph="([^"]*)" x="([^"]*)" y="([^"]*)" adv="([^"]*)")re");
  // Matches opening tags only: a closing tag has a slash after the bracket.
  static const std::regex open(R"re(^\s*<(fill_text|stroke_text|clip_text|clip_stroke_text|ignore_text)\b)re");
  std::string line;
  std::string font;
  std::smatch match;
  // The glyphs (with their positions) of the current and the previous text element.
  std::vector<std::pair<TracedGlyph, std::string>> block;
  std::vector<std::pair<TracedGlyph, std::string>> previous;
  // Ends the current text element: its glyphs go to the last page unless they repeat the element
  // before. With fill, stroke and clip of the same text, the first is kept and the other two are
  // dropped, since a dropped element still becomes the previous one.
  const auto close = [&] {
    const auto same = [](const auto& a, const auto& b) {
      return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               // Position is part of the comparison, so the same word drawn again elsewhere on the
               // page is kept. Positions are compared as printed text, with no rounding to
               // consider.
               return x.first.font == y.first.font && x.first.unicode == y.first.unicode && x.second == y.second;
             });
    };
    if (!block.empty() && !pages.empty() && !same(block, previous)) {
      for (const auto& entry : block) pages.back().push_back(entry.first);
    }
    if (!block.empty()) previous = std::move(block);
    block.clear();
  };
  while (std::getline(lines, line)) {
    if (line.starts_with("<page ")) {
      // The pending element belongs to the page that is ending, so it is closed before the new
      // page is added. Clearing the previous element keeps a header that repeats at the same place
      // on the next page from being taken for a second operation.
      close();
      previous.clear();
      pages.emplace_back();
    }
    if (std::regex_search(line, match, open)) close();
    // The span's font name stays in force for the glyph lines that follow it.
    if (std::regex_search(line, match, span)) font = match[1];
    if (std::regex_search(line, match, glyph)) {
      block.push_back({{font, Unescape(match[1]), Unescape(match[2]), std::stod(match[5])},
                       std::string(match[3]) + "," + std::string(match[4])});
    }
  }
  // The last element has no opening tag or page after it to close it.
  close();
  return pages;
}

// Brings our text to the encoding of the trace. U+00E9 becomes C3 A9 and U+2022 becomes E2 80 A2.
std::string Utf8(const std::u16string& text) {
  std::string result;
  for (char16_t unit : text) {
    if (unit < 0x80) {
      result += static_cast<char>(unit);
    } else if (unit < 0x800) {
      result += static_cast<char>(0xC0 | (unit >> 6));
      result += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      result += static_cast<char>(0xE0 | (unit >> 12));
      result += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      result += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return result;
}

// mutool cuts font names to 31 bytes.
bool SameFont(const std::string& ours, const std::string& traced) {
  // A shorter traced name must match exactly; otherwise "Arial" would also accept "Arial-Bold" as
  // the same font.
  return ours == traced || (traced.size() >= 31 && ours.starts_with(traced));
}

std::string Hex(const std::string& code) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  // The byte is unsigned so that codes from 0x80 up do not index below the digits. Code 0xA1 gives
  // "A1".
  for (unsigned char byte : code) text += {digits[byte >> 4], digits[byte & 15]};
  return text;
}

std::set<std::string> ExpectedDifferences() {
  std::set<std::string> expected;
  std::ifstream in(std::string(KELO_SOURCE_DIR) + "/core/fonts/simple/tests/data/trace_differences.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // The reason after " #" is cut off, and what remains must equal the text the test builds,
    // character for character.
    expected.insert(line.substr(0, line.find(" #")));
  }
  return expected;
}

// Opens a file with a repository that knows the simple font constructors only, so composite fonts
// are refused with the error SetFont tolerates. Null when the file does not load.
std::unique_ptr<KeloTest::OpenDocument> OpenWithSimpleFonts(const std::filesystem::path& path) {
  DocumentServices services;
  services.resourceFactories[ERK_Font] =
      FontRepository::MakeFactory(std::make_shared<FontRepository>(SimpleFontConstructors()));
  auto document = std::make_unique<KeloTest::OpenDocument>(std::move(services));
  if (!document->Load(path)) return nullptr;
  return document;
}

TEST(SimpleFontsOracleTest, ShownGlyphsMatchMutoolTrace) {
  if (!KeloTest::HaveTool("mutool")) GTEST_SKIP() << "mutool is not installed";
  std::set<std::string> differences;
  std::size_t checked = 0;
  for (const char* sample : kSamples) {
    SCOPED_TRACE(sample);
    const auto path = KeloTest::SamplePath(sample);
    // Ends the whole test, not just this sample: the final comparison runs over the expected
    // differences of all samples, and those of an absent file could not turn up.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is missing";
    const auto document = OpenWithSimpleFonts(path);
    ASSERT_TRUE(document);
    const auto traced = Trace(path);
    // The pages are paired by index below, so the counts have to agree first.
    ASSERT_EQ(traced.size(), static_cast<std::size_t>(document->GetPageCount()));
    PDFFile& file = document->GetPDFFile();
    for (int index = 0; index < document->GetPageCount(); ++index) {
      std::vector<ShownGlyph> shown;
      const auto& leaf = document->GetPage(index)->GetLeaf();
      const PDFObjectDictionary* resources = leaf.GetResources() ? leaf.GetResources()->Get_Dictionary(&file) : nullptr;
      ShownTextCollector collector(*document->GetRepository(), file, resources, shown);
      std::string content;
      const PDFObject* contents = leaf.GetContents() ? leaf.GetContents()->Resolve(&file) : nullptr;
      const auto append = [&](const PDFObject* object) {
        object = object ? object->Resolve(&file) : nullptr;
        if (!object || object->GetType() != EPOT_Stream) return;
        // The newline keeps the last token of one content stream from running into the first of
        // the next: "Q" and "BT" must not become "QBT".
        content += const_cast<PDFObjectStream*>(static_cast<const PDFObjectStream*>(object))->GetData(&file) + "\n";
      };
      if (contents && contents->GetType() == EPOT_Array) {
        const auto& array = static_cast<const PDFObjectArray&>(*contents);
        for (std::size_t i = 0; i < array.Size(); ++i) append(array.Get(i));
      } else {
        append(contents);
      }
      ContentStreamParser::Parse(content, collector);
      // The traced glyphs of the fonts we decoded, in the same order.
      std::set<std::string> ours;
      // Names of the checked fonts that show text on this page. Traced glyphs in other fonts, such
      // as Type 3, have no counterpart in our list and are left out.
      for (const auto& glyph : shown) ours.insert(glyph.font->GetBaseFont());
      std::vector<TracedGlyph> theirs;
      for (const auto& glyph : traced[index]) {
        for (const auto& name : ours) {
          if (SameFont(name, glyph.font)) {
            theirs.push_back(glyph);
            // One match is enough: two of our names could share a cut traced name, and the glyph
            // must be added once.
            break;
          }
        }
      }
      // With different counts, pairing by index would report a difference for nearly everything
      // after the gap, so the test stops here with the place where the two part.
      if (shown.size() != theirs.size()) {
        // Where the two sequences part, to show what one of them has more of.
        std::size_t i = 0;
        while (i < shown.size() && i < theirs.size() && SameFont(shown[i].font->GetBaseFont(), theirs[i].font) &&
               Utf8(shown[i].font->GetUnicodeText(shown[i].code)) == theirs[i].unicode) {
          ++i;
        }
        std::string ours;
        std::string traced;
        // Shows up to 12 glyphs from the parting point. Either list may already have ended there,
        // hence the separate bounds checks.
        for (std::size_t j = i; j < i + 12; ++j) {
          if (j < shown.size()) ours += Utf8(shown[j].font->GetUnicodeText(shown[j].code));
          if (j < theirs.size()) traced += theirs[j].unicode;
        }
        FAIL() << "page " << index + 1 << ": " << shown.size() << " glyphs against " << theirs.size() << ", parting at "
               << i << ": \"" << ours << "\" against \"" << traced << "\" ("
               << (i < shown.size() ? shown[i].font->GetBaseFont() : "") << " against "
               << (i < theirs.size() ? theirs[i].font : "") << ")";
      }
      for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& font = *shown[i].font;
        const std::string& code = shown[i].code;
        ASSERT_TRUE(SameFont(font.GetBaseFont(), theirs[i].font)) << "page " << index + 1 << " glyph " << i;
        // The key names sample, font and code but no page or position, so a code that differs in a
        // thousand places is one entry in the set.
        const std::string key = std::string(sample) + " " + font.GetBaseFont() + " " + Hex(code);
        const std::string unicode = Utf8(font.GetUnicodeText(code));
        if (unicode != theirs[i].unicode) {
          // The texts are written in hex to keep spaces and control characters out of the line:
          // "fi" as two letters reads 6669.
          differences.insert(key + " unicode " + Hex(unicode) + " " + Hex(theirs[i].unicode));
        }
        const std::string name = font.GetGlyphName(code);
        if (name != theirs[i].glyph) differences.insert(key + " glyph " + name + " " + theirs[i].glyph);
        const double width = font.GetWidth(code);
        // Widths are per unit of font size, so the tolerance is one thousandth of an em, the unit
        // PDF width tables are usually written in.
        if (std::fabs(width - theirs[i].advance) > 0.001) {
          std::ostringstream text;
          // The default stream format gives at most six significant digits, and the expected file
          // must hold the numbers in that form: 0.5 against 0.512 ends in "adv 0.5 0.512".
          text << key << " adv " << width << " " << theirs[i].advance;
          differences.insert(text.str());
        }
        ++checked;
      }
    }
  }
  // Guards against passing because few or no glyphs were collected.
  EXPECT_GT(checked, 10000u);
  const std::set<std::string> expected = ExpectedDifferences();
  for (const auto& difference : differences) {
    EXPECT_TRUE(expected.count(difference)) << "unexpected: " << difference;
  }
  // The list is checked the other way too, so an entry that no longer occurs has to be removed and
  // cannot hide a later change.
  for (const auto& difference : expected) {
    EXPECT_TRUE(differences.count(difference)) << "no longer differs: " << difference;
  }
}

// The type name pdffonts prints for the font's class and program.
std::string TypeOf(const SymbolFontResource& font) {
  const auto& description = font.GetDescription();
  const bool trueType = font.IsSubtype("TrueType");
  // The program's kind goes before the dictionary's Subtype, so a font with a Type 1C program is
  // reported as such whatever its Subtype says.
  if (description && description->FontFileKind == EFPK_Type1C) return "Type 1C";
  return trueType ? "TrueType" : "Type 1";
}

// The encoding pdffonts prints: the Encoding entry's name, "Custom" for a dictionary, "Builtin"
// for a Type 1 program's own encoding, "Standard" for a standard font's.
std::string EncodingOf(const SymbolFontResource& font, PDFFile& file) {
  const PDFObject* entry = DictionaryGetters::Lookup(*font.GetFontObject(), "Encoding");
  const PDFObject* value = entry ? entry->Resolve(&file) : nullptr;
  if (value && value->GetType() == EPOT_Name) {
    std::string name = static_cast<const PDFObjectName*>(value)->GetName();
    // "WinAnsiEncoding" becomes "WinAnsi". A name without that word is kept whole, since substr
    // then runs to the end.
    return name.substr(0, name.find("Encoding"));
  }
  if (value && value->GetType() == EPOT_Dictionary) return "Custom";
  // pdffonts calls a TrueType font without an Encoding entry WinAnsi.
  if (font.IsSubtype("TrueType")) return "WinAnsi";
  // A standard font's name counts as "Standard" even when the file embeds a program for it.
  return font.GetDescription() && font.GetDescription()->HasFontFile() &&
                 !StandardFonts::IsStandardFont(font.GetBaseFont())
             ? "Builtin"
             : "Standard";
}

TEST(SimpleFontsOracleTest, FontsReportWhatPdffontsLists) {
  if (!KeloTest::HaveTool("pdffonts")) GTEST_SKIP() << "pdffonts is not installed";
  int fonts = 0;
  for (const char* sample : kSamples) {
    SCOPED_TRACE(sample);
    const auto path = KeloTest::SamplePath(sample);
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is missing";
    const auto document = OpenWithSimpleFonts(path);
    ASSERT_TRUE(document);
    for (const auto& row : PdffontsRows::Read(path)) {
      // Rows of other types, such as Type 3 and CID fonts, are outside the classes tested here.
      if (row.type != "Type 1" && row.type != "Type 1C" && row.type != "TrueType") continue;
      SCOPED_TRACE(row.name);
      // The row gives the object number; generation 0 is assumed for the font objects of these
      // samples.
      const PDFObjectReference reference(row.object, 0);
      const auto font = document->GetRepository()->GetResourceAs<SymbolFontResource>(ERK_Font, &reference);
      ASSERT_TRUE(font && font->GetFace());
      EXPECT_EQ(font->GetBaseFont(), row.name);
      EXPECT_EQ(TypeOf(*font), row.type);
      EXPECT_EQ(EncodingOf(*font, document->GetPDFFile()), row.encoding);
      EXPECT_EQ(font->IsSubset(), row.subset);
      // Embedded: the face is the font's own program, not an installed or substitute one.
      const bool ownProgram = font->GetProgramSource() == 0 && font->GetDescription() &&
                              font->GetDescription()->HasFontFile() && !StandardFonts::IsStandardFont(row.name);
      EXPECT_EQ(ownProgram, row.embedded);
      ++fonts;
    }
  }
  // Keeps the test from passing when the rows come back empty or are all filtered out.
  EXPECT_GT(fonts, 40);
}

}  // namespace
}  // namespace simple_fonts_oracle_test
}  // namespace Core
