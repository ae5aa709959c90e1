// The markup of the HTML page objects and the style sheet, as the pages carry them: text divs with
// their spans, indents and links, pictures, table grids, class rules; the page file names; and the
// UTF-16 files, characters beyond U+FFFF included, read back by independent parsers.

#include <gtest/gtest.h>

#include <fstream>
#include <locale>
#include <memory>
#include <sstream>
#include <string>

#include "common/text_conversion.h"
#include "main/convert/html/html_converter.h"
#include "main/convert/html/html_file.h"
#include "main/convert/html/raster_image_object.h"
#include "main/convert/html/style_manager.h"
#include "main/convert/html/table_object.h"
#include "main/convert/html/text_extractor.h"
#include "main/convert/html/text_object.h"
#include "platform/child_process.h"
#include "testing/scratch_folder.h"

namespace html_page_objects_test {
namespace {

using Converter::HtmlConverter::Cell;
using Converter::HtmlConverter::StyleManager;
using Converter::HtmlConverter::TextObject;
using Converter::Preprocessing::RunStyle;
using Converter::Preprocessing::TextRun;

// The object's markup as a string. The classic locale keeps the decimal point a point, which the
// expected strings rely on. The style manager is new on each call, so class numbers start again at
// BorderStyle0 and the rules themselves are lost.
std::wstring Written(Converter::HtmlConverter::ExtractedObject& object) {
  std::wostringstream out;
  out.imbue(std::locale::classic());
  StyleManager styles;
  object.Write(out, styles);
  return out.str();
}

// A run style with defaults for what a test does not care about. The colour holds blue in its
// lowest byte: 255 is written as #0000ff.
RunStyle Style(const wchar_t* font = L"Arial", float size = 10, std::uint32_t color = 0, bool bold = false) {
  RunStyle style;
  style.fontName = font;
  style.fontSize = size;
  style.color = color;
  style.bold = bold;
  return style;
}

// A text object at (1, 1) inches, 2 wide and `height` high, of one line per entry of `lines`.
std::shared_ptr<TextObject> Text(float height, const std::vector<std::vector<std::wstring>>& lines,
                                 const std::vector<float>& starts = {}) {
  // The rectangle is left, top, right, bottom, so the left edge that indents are measured from is
  // at 1 inch.
  TextObject::Placement placement;
  placement.bounds = Math::Rectangle(1, 1, 3, 1 + height);
  auto object = std::make_shared<TextObject>(placement);
  int count = 0;
  for (const auto& runs : lines) {
    object->AddLine({});
    for (const auto& text : runs) {
      object->AppendRun(TextRun(text, Style()), true, 0);
      // Starts are counted over the runs of all lines, not per line; a run without an entry starts
      // at the left edge and so has no indent.
      const float start = static_cast<std::size_t>(count) < starts.size() ? starts[count] : 1.0f;
      object->AddSpan(start, 1, {});
      ++count;
    }
  }
  // The count is of runs, each standing for a sub-line with a span of its own: one entry holding
  // three runs gives 3.
  object->lineCount = count;
  return object;
}

// Three runs share a height of 0.6 inches, so each gets 0.2.
TEST(HtmlTextObject, LineHeightIsTheHeightShared) {
  EXPECT_NE(Written(*Text(0.6f, {{L"a", L"b", L"c"}})).find(L"line-height:0.2in;"), std::wstring::npos);
}

TEST(HtmlTextObject, OnlyASubLineWellInsideIsIndented) {
  const std::wstring near = Written(*Text(0.2f, {{L"a"}}, {1.005f}));
  EXPECT_EQ(near.find(L"<DIV"), std::wstring::npos) << near;
  const std::wstring far = Written(*Text(0.2f, {{L"a"}}, {1.25f}));
  EXPECT_NE(far.find(L"<DIV style=\"position:relative; left:0.25in;\">"), std::wstring::npos) << far;
  EXPECT_NE(far.find(L"</DIV>"), std::wstring::npos) << far;
}

TEST(HtmlTextObject, SpansCarryTheRunsStyle) {
  struct Case {
    RunStyle style;
    const wchar_t* text;
    const wchar_t* span;
  };
  // The expected spans pin the whole attribute, order included. Font sizes lose their fraction
  // rather than being rounded: 10.5 becomes 10 and 12.9 becomes 12.
  const Case cases[] = {
      {Style(L"Arial", 10.5f, 0, true), L"a<b",
       L"<span "
       L"style=\"font-style:normal;font-weight:bold;font-size:10pt;font-family:Arial;color:#000000\">a&lt;b</span>"},
      {Style(L"Arial", 12.9f, 255), L"x",
       L"<span style=\"font-style:normal;font-weight:normal;font-size:12pt;font-family:Arial;color:#0000ff\">x</span>"},
      {Style(L"Arial", 8, 0), L"A & B",
       L"<span style=\"font-style:normal;font-weight:normal;font-size:8pt;font-family:Arial;color:#000000\">A &amp; "
       L"B</span>"},
      // An embedded subset's tag goes; six capitals and a plus sign are a tag only before a name.
      {Style(L"CAPOBB+CMR10", 8, 0), L"x",
       L"<span style=\"font-style:normal;font-weight:normal;font-size:8pt;font-family:CMR10;color:#000000\">x</span>"},
      {Style(L"ABCDE+Times", 8, 0), L"x",
       L"<span style=\"font-style:normal;font-weight:normal;font-size:8pt;font-family:ABCDE+Times;color:#000000\">x"
       L"</span>"},
      {Style(L"ABCDEF+", 8, 0), L"x",
       L"<span style=\"font-style:normal;font-weight:normal;font-size:8pt;font-family:ABCDEF+;color:#000000\">x"
       L"</span>"},
      // A family name with a quote cannot end the attribute.
      {Style(L"Odd\"Font", 8, 0), L"x",
       L"<span style=\"font-style:normal;font-weight:normal;font-size:8pt;font-family:Odd&quot;Font;color:#000000\">x"
       L"</span>"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextObject::MakeSpan(c.text, TextRun(c.text, c.style)), c.span);
}

TEST(HtmlTextObject, AddressesAreLinkedAndOtherSchemesStayText) {
  const std::wstring linked = Written(*Text(0.2f, {{L"see www.a.org now"}}));
  EXPECT_NE(linked.find(L"<span style=\"font-style:normal;font-weight:normal;font-size:10pt;font-family:Arial;"
                        L"color:#000000\">see </span><a href=\"http://www.a.org\"><span"),
            std::wstring::npos)
      << linked;
  EXPECT_NE(linked.find(L">www.a.org</span></a><span"), std::wstring::npos) << linked;
  // A script address must not become something a reader can click, so no anchor at all is written
  // for it.
  const std::wstring script = Written(*Text(0.2f, {{L"run javascript:alert(1) now"}}));
  EXPECT_EQ(script.find(L"<a "), std::wstring::npos) << script;
}

TEST(HtmlPictureObject, AnImageAloneOrInsideItsLink) {
  // Left 0.5, top 1, right 1.5 and bottom 3 make a picture 1 inch wide and 2 high.
  Converter::HtmlConverter::RasterImageObject picture(Math::Rectangle(0.5f, 1, 1.5f, 3), L"ri_1.jpg");
  const std::wstring alone = Written(picture);
  EXPECT_EQ(alone, L"<img style=\"position:absolute;top:1in;left:0.5in;width:1in;height:2in\" src=\"ri_1.jpg\" />\n");
  auto link = std::make_shared<Converter::Preprocessing::LinkObject>();
  // The ampersand and the quotes must come out escaped, or the quote would end the href attribute
  // early.
  link->target = L"http://a.org/?x=1&y=\"2\"";
  picture.SetLink(link);
  EXPECT_EQ(Written(picture), L"<a href=\"http://a.org/?x=1&amp;y=&quot;2&quot;\">" + alone + L"</a>");
  // The picture shares the link object, so the new target takes effect without another SetLink.
  // With a scheme that is not linked the picture is written as if it had no link.
  link->target = L"javascript:void(0)";
  EXPECT_EQ(Written(picture), alone);
}

TEST(HtmlTableObject, EveryGridPositionIsOneCellWithAClass) {
  Converter::HtmlConverter::TableObject table(Math::Rectangle(0, 0, 3, 2));
  table.rowCount = 2;
  table.columnCount = 3;
  // The rows are uneven on purpose, 0.5 and 1.5 inches, so that a height taken from the wrong pair
  // of boundaries shows.
  table.rowBoundaries = {0, 0.5f, 2};
  table.columnBoundaries = {0, 1, 2, 3};
  table.AllocateGrid();
  for (auto& row : table.grid) {
    for (auto& cell : row) cell = std::make_shared<Cell>();
  }
  // The empty position is written with a default cell's style, equal to that of the other five, so
  // all six cells share BorderStyle0.
  table.grid[1][2].reset();  // no found cell covers it
  const std::wstring html = Written(table);
  // Searching backwards from position 0 can match only at the very start, so nothing may precede
  // the table tag.
  EXPECT_EQ(html.rfind(L"<table style=\"position:absolute; left:0in;top:0in;width:3in;height:2in;\" >\n", 0), 0u);
  std::size_t rows = 0, cells = 0;
  // Stepping on by one after a match keeps the search from finding the same tag again.
  for (std::size_t at = 0; (at = html.find(L"<tr style=", at)) != std::wstring::npos; ++at) ++rows;
  for (std::size_t at = 0; (at = html.find(L"<td class=\"BorderStyle0\"", at)) != std::wstring::npos; ++at) ++cells;
  EXPECT_EQ(rows, 2u);
  EXPECT_EQ(cells, 6u);
  EXPECT_NE(html.find(L"<tr style=\"height:1.5in;\">\n"), std::wstring::npos);
  EXPECT_NE(html.find(L"style=\"width:1in;\">\n</td>\n"), std::wstring::npos);
}

// A cell with the given sides bordered; the rules below show index 0 as left, 2 as right and 3 as
// bottom. The final 1 marks a border as present: without it, a width alone writes no rule.
Cell Bordered(std::initializer_list<int> sides, float width, std::int32_t colour = 0) {
  Cell cell;
  for (const int side : sides) cell.borders[static_cast<std::size_t>(side)] = {colour, width, 1};
  return cell;
}

// Classes are numbered in the order their styles are first asked for, and a style seen before gets
// its old name back. Equality covers the background and even the width of an absent border, though
// that width never reaches the rule.
TEST(HtmlStyleManager, EqualStylesShareAClassAndRulesSayWhatTheyHave) {
  StyleManager styles;
  EXPECT_EQ(styles.GetStyleSheet(), L"table {border-collapse: collapse;}\r\ntable td {padding: 0px}\r\n");
  Cell plain;
  Cell framed = Bordered({0, 3}, 0.0138889f);
  framed.hasBackground = 1;
  framed.backgroundColour = 0xFFFFFF;
  Cell absentWidth;
  absentWidth.borders[1].width = 0.5f;  // absent, but its width still counts
  // Present but of width 0: its rule below says 0.0100in, so the line does not vanish.
  const Cell thin = Bordered({2}, 0);
  EXPECT_EQ(styles.GetStyleName(plain), L"BorderStyle0");
  EXPECT_EQ(styles.GetStyleName(framed), L"BorderStyle1");
  EXPECT_EQ(styles.GetStyleName(Bordered({0, 3}, 0.0138889f)), L"BorderStyle2");  // no background
  // Asking again adds nothing, which is why the list below has five styles after six requests.
  EXPECT_EQ(styles.GetStyleName(framed), L"BorderStyle1");
  EXPECT_EQ(styles.GetStyleName(absentWidth), L"BorderStyle3");
  EXPECT_EQ(styles.GetStyleName(thin), L"BorderStyle4");
  const auto& list = styles.GetStyles();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(StyleManager::WriteRule(list[0]), L"td.BorderStyle0{\r\n}\r\n");
  // Widths are written with four decimals, so 0.0138889 becomes 0.0139.
  EXPECT_EQ(StyleManager::WriteRule(list[1]),
            L"td.BorderStyle1{\r\nborder-left: 0.0139in solid #000000;\r\nborder-bottom: 0.0139in solid "
            L"#000000;\r\nbackground-color: #ffffff;\r\n}\r\n");
  EXPECT_EQ(StyleManager::WriteRule(list[3]), L"td.BorderStyle3{\r\n}\r\n");
  EXPECT_EQ(StyleManager::WriteRule(list[4]), L"td.BorderStyle4{\r\nborder-right: 0.0100in solid #000000;\r\n}\r\n");
  EXPECT_EQ(StyleManager::ColorToString(255), L"#0000ff");
  EXPECT_EQ(StyleManager::ColorToString(0), L"#000000");
}

// The argument is the page index counted from 0. Numbers are padded to four digits but not cut to
// them: index 12344 gives pg_12345.
TEST(HtmlConverterNames, PageFilesAreNumberedFromOne) {
  EXPECT_EQ(Converter::HtmlConverter::MakePageFileName(0), L"pg_0001.htm");
  EXPECT_EQ(Converter::HtmlConverter::MakePageFileName(11), L"pg_0012.htm");
  EXPECT_EQ(Converter::HtmlConverter::MakePageFileName(12344), L"pg_12345.htm");
}

// The angle is in degrees and the limit itself is already outside: 0.099 is upright, 0.1 is not,
// in either direction. Text upside down at 180 counts as turned too.
TEST(HtmlTextExtractor, TextWithinATenthOfADegreeStaysText) {
  for (const double upright : {0.0, 0.05, -0.05, 0.099}) {
    EXPECT_TRUE(Converter::HtmlConverter::TextExtractor::IsUpright(upright)) << upright;
  }
  for (const double turned : {0.1, -0.1, 90.0, 180.0}) {
    EXPECT_FALSE(Converter::HtmlConverter::TextExtractor::IsUpright(turned)) << turned;
  }
}

TEST(HtmlFile, CharactersBeyondTheBasicPlaneRoundTripThroughParsers) {
  KeloTest::ScratchFolder folder;
  // Both characters lie above U+FFFF and need two UTF-16 units each; the text stays on one line
  // because each parser's result is compared as one line.
  const std::wstring text = L"smile \U0001F600 and \U00020000 here";
  auto object = Text(0.2f, {{text}});
  std::wostringstream out;
  out.imbue(std::locale::classic());
  StyleManager styles;
  // The object writes only a fragment, so the document around it is added here.
  out << L"<html><body>";
  object->Write(out, styles);
  out << L"</body></html>";
  const auto path = folder / "pg_0001.htm";
  ASSERT_TRUE(Converter::HtmlConverter::WriteHtmlFile(path, out.str()));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The mark FF FE says the low byte of each unit comes first; the script's utf-16 decoding reads
  // the byte order from it and drops it.
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  EXPECT_NE(bytes.find("\x3D\xD8\x00\xDE"), std::string::npos) << "U+1F600 as the pair D83D DE00";
  EXPECT_NE(bytes.find("\x40\xD8\x00\xDC"), std::string::npos) << "U+20000 as the pair D840 DC00";
  // Prints the text twice, as html.parser collects it and as lxml does. Stripping removes the line
  // breaks around the markup, so both lines must equal the original text in UTF-8.
  const std::string script =
      "import sys, html.parser, lxml.html\n"
      "t = open(sys.argv[1], 'rb').read().decode('utf-16')\n"
      "class P(html.parser.HTMLParser):\n"
      "    data = ''\n"
      "    def handle_data(self, d): P.data += d\n"
      "P().feed(t)\n"
      "print(P.data.strip())\n"
      "print(lxml.html.document_fromstring(t).text_content().strip())\n";
  const Platform::ProgramResult read = Platform::RunProgram("/usr/bin/python3", {"-c", script, path.string()});
  ASSERT_EQ(read.exitStatus, 0) << read.errors << "(python3-lxml reads the file)";
  const std::string expected = Common::WideToUtf8(text);
  EXPECT_EQ(read.output, expected + "\n" + expected + "\n");
}

}  // namespace
}  // namespace html_page_objects_test
