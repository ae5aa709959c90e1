// The WordprocessingML writers on their own: runs, paragraphs and sections written into string
// streams in both dialects, the text paragraphs of hand-made text objects, the main stream's link
// numbering and text escaping, and template locations from URLs.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/files/file_locker.h"
#include "main/convert/font_repository.h"
#include "main/convert/preprocessing/text/text_object.h"
#include "main/convert/word/package/main_stream.h"
#include "main/convert/word/package/url_to_path.h"
#include "main/convert/word/package/utf8_file_buffer.h"
#include "main/convert/word/properties/installed_font_widths.h"
#include "main/convert/word/properties/paragraph_property.h"
#include "main/convert/word/properties/run_property.h"
#include "main/convert/word/properties/section_property.h"
#include "main/convert/word/properties/text_paragraphs.h"
#include "platform/xml_text.h"
#include "testing/whole_file.h"

namespace word_writers_test {
namespace {

using Converter::Preprocessing::LinkPart;
using Converter::Preprocessing::RunStyle;
using Converter::Preprocessing::TextLine;
using Converter::Preprocessing::TextObject;
using Converter::Preprocessing::TextRun;
using namespace Converter::WordConverter;

const Property kOoxml(12, true);
const Property kWord2003(11, false);

bool Holds(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

std::size_t Count(const std::wstring& text, const std::wstring& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

std::shared_ptr<LinkPart> Link(int start, int length, const std::wstring& target) {
  auto part = std::make_shared<LinkPart>();
  part->start = start;
  part->length = length;
  part->target = target;
  return part;
}

TEST(WordRunWriter, SizesStylesAndColourAsWholeNumbers) {
  struct Case {
    float points;
    const wchar_t* halfPoints;
  };
  // Ten points is written a half point smaller; sizes are integers, rounded half away from zero.
  for (const Case& c : {Case{10, L"19"}, Case{10.5f, L"21"}, Case{12, L"24"}, Case{11.3f, L"23"}, Case{7.25f, L"15"}}) {
    std::wostringstream out;
    RunProperty run(out, kOoxml);
    run.SetFontSize(c.points);
    run.InsertText(L"x");
    EXPECT_TRUE(Holds(out.str(), L"<w:sz w:val=\"" + std::wstring(c.halfPoints) + L"\"/>")) << c.points;
    EXPECT_TRUE(Holds(out.str(), L"<w:szCs w:val=\"" + std::wstring(c.halfPoints) + L"\"/>")) << c.points;
  }
  for (const auto& [dialect, bold, italic] :
       {std::tuple{kOoxml, L"<w:bCs w:val=\"on\"/>", L"<w:iCs w:val=\"on\"/>"},
        std::tuple{kWord2003, L"<w:b-cs w:val=\"on\"/>", L"<w:i-cs w:val=\"on\"/>"}}) {
    std::wostringstream out;
    RunProperty run(out, dialect);
    run.SetFont(L"Arial");
    run.SetBold(true);
    run.SetItalic(true);
    run.SetColor(0xFFFF0000);
    run.SetPosition(1.5f);
    run.SetCharacterSpacing(-0.26f);
    run.SetFitText(1);
    run.InsertText(L"x");
    const std::wstring text = out.str();
    EXPECT_TRUE(Holds(text, L"<w:b w:val=\"on\"/>\n") && Holds(text, bold) && Holds(text, italic)) << text;
    EXPECT_TRUE(Holds(text, L"<w:color w:val=\"ff0000\"/>"));
    EXPECT_TRUE(Holds(text, L"<w:position w:val=\"3\"/>"));
    EXPECT_TRUE(Holds(text, L"<w:spacing w:val=\"-5\"/>"));
    EXPECT_TRUE(Holds(text, L"<w:fitText w:val=\"567\"/>"));
    EXPECT_EQ(Holds(text, L"w:hAnsi=\"Arial\" w:eastAsia=\"Arial\""), dialect.ownPackage) << text;
    EXPECT_EQ(Holds(text, L"w:h-ansi=\"Arial\" w:fareast=\"Arial\""), !dialect.ownPackage) << text;
    EXPECT_FALSE(Holds(text, L".000"));
  }
}

TEST(WordRunWriter, EveryRunStatesItsPropertiesAgainAndTextIsEscaped) {
  std::wostringstream out;
  RunProperty run(out, kOoxml);
  run.SetBold(true);
  run.SetFitText(0);
  run.InsertText(L"a<b & c\td\ne\x01\uFFFE");
  run.InsertText(L"plain \U0001F600");
  const std::wstring text = out.str();
  EXPECT_EQ(Count(text, L"<w:b w:val"), 1u);
  EXPECT_FALSE(Holds(text, L"fitText"));
  EXPECT_TRUE(Holds(text, L">a&lt;b &amp; c d e </w:t>\n</w:r>\n")) << text;
  EXPECT_TRUE(Holds(text, L">plain \U0001F600</w:t>"));
  // Font names reach attributes too.
  std::wostringstream font;
  RunProperty named(font, kOoxml);
  named.SetFont(L"A&B \"Sans\"");
  named.InsertSimpleText(L"x");
  EXPECT_TRUE(Holds(font.str(), L"w:ascii=\"A&amp;B &quot;Sans&quot;\""));
}

TEST(WordRunWriter, LinkedPartsAreRunsInsideHyperlinks) {
  auto ids = std::make_shared<RunProperty::HyperlinkIds>();
  (*ids)[L"https://a.example/"] = L"rId4095";
  struct Case {
    Property dialect;
    const wchar_t* target;
    const wchar_t* start;
    const wchar_t* end;
  };
  for (const Case& c : {Case{kOoxml, L"https://a.example/", L"<w:hyperlink r:id=\"rId4095\">", L"</w:hyperlink>"},
                        Case{kOoxml, L"https://unknown.example/", L"<w:hyperlink >", L"</w:hyperlink>"},
                        Case{kWord2003, L"x<y>&z\t", L"<w:hlink w:dest=\"x&lt;y&gt;&amp;z \">", L"</w:hlink>"}}) {
    std::wostringstream out;
    RunProperty run(out, c.dialect);
    run.SetHyperlinkIds(ids);
    run.SetLinks({Link(0, 4, L""), Link(4, 4, c.target), Link(8, 4, L"")});
    run.SetBold(true);
    run.InsertText(L"see linkdone");
    const std::wstring text = out.str();
    EXPECT_TRUE(Holds(text, c.start)) << text;
    EXPECT_TRUE(Holds(text, L">link</w:t>\n</w:r>\n" + std::wstring(c.end) + L"\n")) << text;
    EXPECT_EQ(Count(text, L"<w:r>"), 3u);
    EXPECT_EQ(Count(text, L">see </w:t>") + Count(text, L">done</w:t>"), 2u);
    // The hyperlink stands around its run, never inside one.
    EXPECT_EQ(text.find(L"<w:r>") < text.find(c.start), true);
    EXPECT_EQ(text.find(c.start) < text.find(L">link<"), true);
  }
  // An empty list changes nothing: the run has no links.
  std::wostringstream out;
  RunProperty run(out, kOoxml);
  run.SetLinks({});
  EXPECT_FALSE(run.HasLinks());
}

TEST(WordParagraphWriter, EmptyParagraphAndLeadingBlankBeforeALink) {
  std::wostringstream out;
  ParagraphProperty paragraph(out, kOoxml);
  paragraph.Reset(false);
  paragraph.InsertParagraphBreak();
  EXPECT_EQ(out.str(), L"<w:p>\n<w:pPr>\n<w:spacing w:before=\"0\" w:after=\"0\"/>\n</w:pPr>\n</w:p>\n");

  struct Case {
    int version;
    bool textFirst;
    std::size_t blanks;
  };
  for (const Case& c : {Case{14, false, 1}, Case{12, false, 0}, Case{14, true, 0}}) {
    std::wostringstream text;
    ParagraphProperty linked(text, Property(c.version, true));
    linked.Reset(false);
    if (c.textFirst) linked.InsertText(L"before");
    linked.SetLinks({Link(0, 3, L"https://a.example/")});
    linked.InsertText(L"abc");
    linked.InsertParagraphBreak();
    EXPECT_EQ(Count(text.str(), L"> </w:t>"), c.blanks) << c.version << c.textFirst;
  }
}

TEST(WordParagraphWriter, PropertiesTabsAndBreaks) {
  std::wostringstream out;
  ParagraphProperty paragraph(out, kOoxml);
  paragraph.Reset(true);
  paragraph.SetSpacingBefore(0.5f);
  paragraph.SetLineSpacing(12.5f);
  paragraph.SetLineRule(L"exact");
  paragraph.SetLeftIndent(1);
  paragraph.SetRightIndent(-0.2f);
  paragraph.SetJustification(ParagraphProperty::kCenter);
  paragraph.SetTextAlignment(ParagraphProperty::kTextAlignmentAuto);
  EXPECT_NEAR(paragraph.GetLeftIndent(), 1.0f, 1e-3);
  for (const float stop : {1.01f, 2.0f, 3.0f, 5.0f}) paragraph.AddTabStop(stop);
  EXPECT_EQ(paragraph.CountTabStopsTo(5.0f, 1.0f), 3);
  EXPECT_EQ(paragraph.InsertTabsTo(5.0f, 1.0f), 5.0f);
  paragraph.InsertLineBreak();
  paragraph.InsertText(L"x");
  paragraph.InsertParagraphBreak();
  const std::wstring text = out.str();
  EXPECT_EQ(
      text.substr(0, text.find(L"</w:pPr>")),
      L"<w:p>\n<w:pPr>\n<w:tabs>\n<w:tab  w:val=\"left\" w:pos=\"573\"/>\n<w:tab  w:val=\"left\" w:pos=\"1134\"/>\n"
      L"<w:tab  w:val=\"left\" w:pos=\"1701\"/>\n<w:tab  w:val=\"left\" w:pos=\"2835\"/>\n</w:tabs>\n"
      L"<w:spacing w:before=\"283\" w:after=\"0\" w:line=\"250\" w:lineRule=\"exact\"/>\n"
      L"<w:ind w:left=\"567\" w:right=\"-113\"/>\n<w:jc w:val=\"center\"/>\n<w:textAlignment w:val=\"auto\"/>\n");
  // The column break first, then the tab run of three tabs, the line break and the text.
  const std::size_t column = text.find(L"<w:br w:type=\"column\"/>");
  const std::size_t tabs = text.find(L"<w:r>\n<w:tab/>\n<w:tab/>\n<w:tab/>\n<w:t></w:t>\n</w:r>\n");
  const std::size_t lineBreak = text.find(L"<w:r>\n<w:br />\n</w:r>\n");
  ASSERT_NE(column, std::wstring::npos);
  ASSERT_NE(tabs, std::wstring::npos);
  ASSERT_NE(lineBreak, std::wstring::npos);
  EXPECT_TRUE(column < tabs && tabs < lineBreak && lineBreak < text.find(L">x</w:t>"));

  // Without stops nothing is written and the pen stays; the 65th stop and one under 0.01 cm are
  // ignored.
  paragraph.Reset(false);
  EXPECT_EQ(paragraph.InsertTabsTo(5.0f, 1.0f), 1.0f);
  paragraph.AddTabStop(0.005f);
  for (int i = 1; i <= 65; ++i) paragraph.AddTabStop(0.1f * static_cast<float>(i));
  std::wostringstream stops;
  paragraph.FormatParagraphProperties(stops);
  EXPECT_EQ(Count(stops.str(), L"<w:tab "), 64u);
  EXPECT_FALSE(Holds(stops.str(), L"w:pos=\"3685\""));  // 6.5 cm
}

TEST(WordSectionWriter, PageSizeMarginsAndColumns) {
  std::wostringstream out;
  SectionProperty section(out, kOoxml);
  section.InsertSection();
  section.SetPageSize(0.1f, 100);
  EXPECT_NEAR(section.GetPageSize().first, 0.26f, 1e-3);
  section.SetLeftMargin(-1);
  section.SetTopMargin(1);
  section.SetRightMargin(0.005f);
  section.SetColumnCount(2);
  section.SetColumnCount(0);
  section.InsertSectionBreak(true);
  EXPECT_EQ(out.str(),
            L"<w:p>\n<w:pPr>\n<w:spacing w:line=\"20\" w:lineRule=\"exact\"/>\n<w:sectPr>\n"
            L"<w:type w:val=\"nextPage\"/>\n<w:pgSz w:w=\"147\" w:h=\"31674\"/>\n"
            L"<w:pgMar w:left=\"0\" w:top=\"567\" w:right=\"0\" w:bottom=\"0\" />\n"
            L"<w:cols w:num=\"2\" w:equalWidth=\"off\">\n</w:cols>\n</w:sectPr>\n</w:pPr>\n</w:p>\n");

  // Only the page size carries over; the last section's properties stand in the body.
  std::wostringstream last;
  SectionProperty final(last, kWord2003);
  final.SetPageSize(21, 29.7f);
  final.InsertSection();
  final.SetRightMargin(0);
  final.SetColumnCount(3);
  final.SetColumnWidth(0, 5);
  final.SetColumnSpace(0, 1);
  final.SetColumnWidth(3, 5);
  final.InsertLastSectionBreakInDocument(true);
  EXPECT_EQ(last.str(),
            L"<w:sectPr>\n<w:type w:val=\"next-page\"/>\n<w:pgSz w:w=\"11906\" w:h=\"16838\"/>\n"
            L"<w:pgMar w:right=\"0\" w:bottom=\"0\" />\n<w:cols w:num=\"3\" w:equalWidth=\"off\">\n"
            L"<w:col w:w=\"2840\" w:space=\"567\"/>\n</w:cols>\n</w:sectPr>\n");
}

TEST(WordMainStream, LinkTargetsAreNumberedOnceFromTheFirstLinkId) {
  MainStream stream(false, 12, nullptr);
  stream.RegisterHyperlinks({Link(0, 1, L"a"), Link(0, 1, L"b"), Link(0, 1, L"a")});
  const auto ids = stream.RegisterHyperlinks({Link(0, 1, L"c")});
  const MainStream::LinkIds expected = {{L"a", L"rId4095"}, {L"b", L"rId4096"}, {L"c", L"rId4097"}};
  EXPECT_EQ(*ids, expected);
  EXPECT_EQ(Platform::EscapeXmlText(L"x<y>&z\t", Platform::XmlControls::kBlank), L"x&lt;y&gt;&amp;z ");
  std::wstring unfit = L"'\"";
  unfit += static_cast<wchar_t>(0xD800);
  unfit += static_cast<wchar_t>(0xFFFF);
  unfit += static_cast<wchar_t>(0x110000);
  unfit += L'\U0010FFFF';
  EXPECT_EQ(Platform::EscapeXmlText(unfit, Platform::XmlControls::kBlank), L"&apos;&quot;\U0010FFFF");
}

TEST(WordMainStream, TheWordDialectFileAndWhatEndingItAnswers) {
  struct Case {
    int version;
    bool opensWhole;
  };
  for (const Case& c : {Case{11, true}, Case{12, false}, Case{14, false}}) {
    Common::FileLocker locker;
    MainStream stream(true, c.version, nullptr);
    stream.BeginXML(locker);
    const std::filesystem::path path = stream.GetXMLFilePath();
    ASSERT_EQ(path.extension(), ".xml");
    stream.GetStream() << L"<w:p>\U0001F600</w:p>\n";
    EXPECT_EQ(stream.EndXML(), c.opensWhole) << c.version;
    const std::string bytes = KeloTest::ReadFile(path);
    const std::string end = Utf8FileBuffer::Encode(L"</w:body>\n</w:wordDocument>\n");
    EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);
    EXPECT_NE(bytes.find(Utf8FileBuffer::Encode(L"<?mso-application progid=\"Word.Document\"?>\n<w:wordDocument\n")),
              std::string::npos);
    EXPECT_NE(bytes.find(Utf8FileBuffer::Encode(L"<w:zoom w:percent=\"100\"/>")), std::string::npos);
    // UTF-8 from the first byte, characters past U+FFFF in four bytes.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u);
    EXPECT_NE(bytes.find("\xF0\x9F\x98\x80"), std::string::npos);
    stream.DeleteXMLFile(locker);
    EXPECT_FALSE(std::filesystem::exists(path));
    stream.DeleteXMLFile(locker);
  }
  // Without a package nothing is opened and ending it answers false.
  Common::FileLocker locker;
  MainStream own(false, 12, nullptr);
  own.BeginXML(locker);
  EXPECT_TRUE(own.GetXMLFilePath().empty());
  EXPECT_EQ(Utf8FileBuffer::Encode(std::wstring(1, static_cast<wchar_t>(0xDC00))), "\xEF\xBF\xBD");
}

// A text object of lines at the given tops, each one run "line N", 0.5 cm high, 0.2 cm in.
TextObject Lines(const std::vector<float>& tops, float height = 0.5f) {
  TextObject::Placement placement;
  placement.bounds = Math::Rectangle(2, tops.front(), 12, tops.back() + height);
  TextObject text(placement);
  for (std::size_t i = 0; i < tops.size(); ++i) {
    TextLine line;
    line.top = tops[i];
    line.height = height;
    RunStyle style;
    style.fontName = L"Arial";
    style.fontSize = 10;
    line.runs.emplace_back(L"line " + std::to_wstring(i + 1), style);
    text.AddLine(line);
  }
  return text;
}

TEST(WordTextParagraphs, LinesBecomeParagraphsWithTheirGaps) {
  GlobalContext context;
  struct Case {
    const char* name;
    std::vector<float> tops;
    float height;
    std::vector<std::wstring> spacings;
  };
  const Case cases[] = {
      // 0.1 cm gaps: 57 twips after each line but the last, whose space after is its caller's.
      {"three lines",
       {1.0f, 1.6f, 2.2f},
       1.7f,
       {L"w:before=\"0\" w:after=\"57\" w:line=\"284\"", L"w:before=\"0\" w:after=\"57\" w:line=\"284\"",
        L"w:before=\"0\" w:after=\"0\" w:line=\"284\""}},
      // Overlapping by 0.1 cm: no space after, the line 0.4 cm high.
      {"overlapping",
       {1.0f, 1.4f},
       0.9f,
       {L"w:before=\"0\" w:after=\"0\" w:line=\"227\"", L"w:before=\"0\" w:after=\"0\" w:line=\"284\""}},
  };
  for (const Case& c : cases) {
    std::wostringstream out;
    ParagraphProperty paragraph(out, kOoxml);
    paragraph.Reset(false);
    TextObject text = Lines(c.tops);
    EXPECT_NEAR(WriteTextParagraphs(context, paragraph, text, {0, 0}, -1, 0, false), c.height, 1e-4) << c.name;
    paragraph.InsertParagraphBreak();
    const std::wstring written = out.str();
    ASSERT_EQ(Count(written, L"<w:p>"), c.spacings.size()) << c.name;
    std::size_t at = 0;
    for (const std::wstring& spacing : c.spacings) {
      at = written.find(spacing, at);
      EXPECT_NE(at, std::wstring::npos) << c.name;
    }
    EXPECT_TRUE(Holds(written, L"<w:jc w:val=\"left\"/>"));
  }
}

TEST(WordTextParagraphs, SpansTabsFitWidthsAndCells) {
  GlobalContext context;
  TextObject text = Lines({1.0f});
  TextLine& line = text.lines.front();
  line.alignment = 3;
  RunStyle style;
  style.fontName = L"Arial";
  style.fontSize = 12;
  line.runs.clear();
  line.runs.emplace_back(L"first", style);
  line.runs.back().SetGap(1.0f);
  line.runs.emplace_back(L"", style);
  line.runs.back().SetGap(2.0f);
  line.runs.emplace_back(L"second", style);
  line.runs.back().SetGap(0.0004f);
  line.runs.back().MarkLineBreak();
  line.runs.emplace_back(L"third", style);
  // Two spans: at the object's left edge and 5 cm in; gaps are offsets from the span's start, and
  // the first span's second value is nearly 0.
  line.spans = {{2.0f, 4.0f, {0.8f, 0.004f}}, {7.0f, 3.0f, {}}};
  std::wostringstream out;
  ParagraphProperty paragraph(out, kOoxml);
  paragraph.Reset(false);
  WriteTextParagraphs(context, paragraph, text, {0, 0}, 0, 0, false);
  paragraph.InsertParagraphBreak();
  const std::wstring written = out.str();
  // Stops at the second span (5 cm), the gaps 1 and 2 cm; the 0.0004 gap adds none.
  EXPECT_TRUE(Holds(written,
                    L"<w:tab  w:val=\"left\" w:pos=\"567\"/>\n<w:tab  w:val=\"left\" w:pos=\"1134\"/>\n"
                    L"<w:tab  w:val=\"left\" w:pos=\"2835\"/>\n</w:tabs>"))
      << written;
  EXPECT_FALSE(Holds(written, L"<w:jc"));
  // The line's 0.5 cm are shared by its two spans.
  EXPECT_TRUE(Holds(written, L"w:line=\"142\""));
  // "first" fitted into 0.8 cm, "second" after the gaps into 0.01 cm, "third" into its span.
  EXPECT_TRUE(Holds(written, L"<w:fitText w:val=\"454\"/>\n</w:rPr>\n<w:t xml:space=\"preserve\">first"));
  EXPECT_TRUE(Holds(written, L"<w:fitText w:val=\"6\"/>\n</w:rPr>\n<w:t xml:space=\"preserve\">second"));
  EXPECT_TRUE(Holds(written, L"<w:fitText w:val=\"1701\"/>\n</w:rPr>\n<w:t xml:space=\"preserve\">third"));
  // Text runs, one tab to each gap (the empty run writes no text but its gap still moves the pen),
  // one line break between the spans and none after the last, and three tabs from the new visual
  // line's start to the second span.
  EXPECT_EQ(Count(written, L"<w:r>"), 3u + 3u + 1u);
  EXPECT_EQ(Count(written, L"<w:r>\n<w:tab/>\n<w:t>"), 2u);
  EXPECT_EQ(Count(written, L"<w:r>\n<w:tab/>\n<w:tab/>\n<w:tab/>\n<w:t>"), 1u);
  EXPECT_EQ(Count(written, L"<w:br />"), 1u);
  EXPECT_LT(written.find(L"<w:br />"), written.find(L">third<"));

  // In a cell: 0.3 cm in and 0.7 cm from the right edge gives a right indent of 0.5 - 0.3 cm.
  auto cellText = std::make_shared<TextObject>(Lines({1.3f}));
  cellText->bounds = Math::Rectangle(1.3f, 1.3f, 4.3f, 1.8f);
  auto wide = std::make_shared<TextObject>(Lines({2.0f}));
  // Reaching past the cell's right edge: right indents are still measured from that edge.
  wide->bounds = Math::Rectangle(1.0f, 2.0f, 5.5f, 2.5f);
  std::wostringstream cell;
  ParagraphProperty cellParagraph(cell, kOoxml);
  WriteCellParagraphs(context, cellParagraph, {wide, cellText}, Math::Rectangle(1.0f, 1.0f, 5.0f, 3.0f));
  const std::wstring cellMarkup = cell.str();
  ASSERT_EQ(Count(cellMarkup, L"<w:p>"), 2u);
  // Sorted by top: the indented text first, 0.3 cm below the cell's top, then the wide one
  // 0.2 cm below the first's end.
  EXPECT_LT(cellMarkup.find(L"w:before=\"170\""), cellMarkup.find(L"w:before=\"113\""));
  EXPECT_TRUE(Holds(cellMarkup, L"<w:ind w:left=\"170\" w:right=\"113\"/>")) << cellMarkup;
  EXPECT_TRUE(Holds(cellMarkup, L"<w:ind w:left=\"0\" w:right=\"-397\"/>")) << cellMarkup;
}

// A line that a reader's font sets wider than the page has it is condensed by the character
// spacing that brings it back to its measured width (LibreOffice, which does not fit runs, would
// wrap it); one it sets narrower is left as it is, and so is one fitted into next to nothing.
TEST(WordTextParagraphs, ALineWiderInTheReadersFontIsCondensedToItsWidth) {
  const std::shared_ptr<Converter::FontRepository> fonts = Converter::BuildFontNameMap();
  InstalledFontWidths widths(fonts->GetInstalledFonts());
  const std::wstring words = L"Quick brown foxes jump, Café";
  const float natural = widths.Measure(L"Arial", words, 12);
  if (!std::isfinite(natural)) GTEST_SKIP() << "no font answers for Arial on this machine";
  GlobalContext context;
  context.fontRepository = fonts.get();
  context.fontWidths = &widths;
  const float naturalCm = natural / 72 * 2.54f;
  const struct {
    const char* name;
    float fit;  // cm
    bool condensed;
  } cases[] = {{"wider room", naturalCm * 1.2f, false},
               {"a fifth narrower", naturalCm * 0.8f, true},
               {"two thirds as wide", naturalCm * 0.67f, true},
               {"next to nothing", 0.01f, false}};
  for (const auto& c : cases) {
    TextObject text = Lines({1.0f});
    TextLine& line = text.lines.front();
    RunStyle style;
    style.fontName = L"Arial";
    style.fontSize = 12;
    line.runs.clear();
    line.runs.emplace_back(words, style);
    line.spans = {{2.0f, c.fit, {c.fit}}};
    std::wostringstream out;
    ParagraphProperty paragraph(out, kOoxml);
    paragraph.Reset(false);
    WriteTextParagraphs(context, paragraph, text, {0, 0}, 0, 0, false);
    paragraph.InsertParagraphBreak();
    const std::wstring written = out.str();
    const std::size_t at = written.find(L"<w:spacing w:val=\"");
    ASSERT_NE(at, std::wstring::npos) << c.name << written;
    const int twips = std::stoi(written.substr(at + 18));
    if (!c.condensed) {
      EXPECT_EQ(twips, 0) << c.name;
      continue;
    }
    // Each of the characters a little closer, down to the width on the page.
    const float condensed = natural + static_cast<float>(twips) / 20 * static_cast<float>(words.size());
    EXPECT_LT(twips, 0) << c.name;
    EXPECT_NEAR(condensed, c.fit / 2.54f * 72, 0.02f * natural) << c.name;
  }
}

TEST(WordTextParagraphs, DirectionBoxesAndTextBoxes) {
  const Math::Rectangle box(1, 2, 3, 4);
  struct Case {
    int rotation;
    float start, end;
    bool reversed;
  };
  for (const Case& c : {Case{90, 2, 4, false}, Case{-270, 2, 4, false}, Case{270, 4, 2, true}, Case{-90, 4, 2, true},
                        Case{0, 1, 3, false}, Case{45, 1, 3, false}}) {
    const TextDirectionBox made = MakeTextDirectionBox(c.rotation, box);
    EXPECT_EQ(made.start, c.start) << c.rotation;
    EXPECT_EQ(made.end, c.end) << c.rotation;
    EXPECT_EQ(made.reversed, c.reversed) << c.rotation;
  }
  EXPECT_EQ(MakeTextDirectionBox(270, box).Offset(3), 1.0f);

  GlobalContext context;
  TextObject text = Lines({0.0f, 0.6f});
  std::wostringstream out;
  WriteTextBoxParagraphs(context, out, text.lines, {2, 12, false});
  EXPECT_EQ(Count(out.str(), L"<w:p>"), 2u);
  EXPECT_EQ(Count(out.str(), L"</w:p>"), 2u);
  EXPECT_FALSE(Holds(out.str(), L"<w:ind"));
}

TEST(WordTemplateLocation, UrlToPath) {
  struct Case {
    const wchar_t* url;
    const wchar_t* path;
  };
  const std::wstring tooLong = L"file:///" + std::wstring(2084, L'a');
  for (const Case& c : {Case{L"", L""}, Case{L"no url at all", L""}, Case{L"file:///bad%2", L""},
                        Case{L"FILE:///C:/Templates/a.dot", L"file:///C:\\Templates\\a.dot"},
                        Case{L"file:///home/u/My%20Templates/a b.dotx", L"file:///home\\u\\My%20Templates\\a%20b.dotx"},
                        Case{L"file:///srv/t/../x/./a.dot", L"file:///srv\\x\\a.dot"}, Case{tooLong.c_str(), L""}}) {
    EXPECT_EQ(UrlToPath(c.url), c.path) << std::wstring(c.url).substr(0, 40).size();
  }
}

}  // namespace
}  // namespace word_writers_test
