// The Word page's arrangement: which objects flow, float behind or in front of the text, how the
// flowing ones become rows of columns, and the sections, columns and spacing written for them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/files/file_locker.h"
#include "main/convert/word/layout/main_content_table.h"
#include "main/convert/word/layout/page_layout_builder.h"
#include "main/convert/word/layout/text_layers_builder.h"
#include "main/convert/word/objects/text_object.h"
#include "main/convert/word/package/global_context.h"
#include "main/convert/word/package/main_stream.h"
#include "main/convert/word/package/open_xml_document.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Converter::WordConverter {
namespace word_layout_test {
namespace {

// A page object of a name and a box (centimetres, y downwards) that flows when it is text.
class Box : public ExtractedObject {
 public:
  Box(std::string name, float left, float top, float right, float bottom, bool text)
      : name_(std::move(name)), bounds_(left, top, right, bottom), flow_(text) {}
  bool IsFlowText() const override { return flow_; }
  void ClearFlowText() override { flow_ = false; }
  void Write(GlobalContext&, int) override {}
  Math::Rectangle GetBounds() const override { return bounds_; }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  Math::Rectangle bounds_;
  bool flow_;
};

using Objects = std::vector<std::shared_ptr<ExtractedObject>>;

std::shared_ptr<ExtractedObject> Text(const std::string& name, float l, float t, float r, float b) {
  return std::make_shared<Box>(name, l, t, r, b, true);
}
std::shared_ptr<ExtractedObject> Picture(const std::string& name, float l, float t, float r, float b) {
  return std::make_shared<Box>(name, l, t, r, b, false);
}

std::string Names(const Objects& objects) {
  std::string names;
  for (const auto& object : objects) {
    if (!names.empty()) names += ' ';
    names += static_cast<const Box&>(*object).Name();
  }
  return names;
}

TEST(TextLayersBuilderTest, TextFlowsAndWhatIsNoTextFloatsOnTheSideItIsExposedOn) {
  struct Case {
    const char* what;
    Objects objects;
    const char* flow;
    const char* behind;
    const char* inFront;
  };
  const Case cases[] = {
      {"text alone", {Text("a", 1, 1, 5, 2), Text("b", 1, 3, 5, 4), Text("c", 6, 1, 9, 2)}, "a b c", "", ""},
      {"a page-wide picture under the text",
       {Picture("bg", 0, 0, 21, 29), Text("a", 1, 1, 5, 2), Text("b", 1, 3, 5, 4)},
       "a b",
       "bg",
       ""},
      {"a stamp over the text", {Text("a", 1, 1, 5, 2), Picture("stamp", 2, 1.5f, 3, 3)}, "a", "", "stamp"},
      {"the peeling climbs through pictures stacked under the text",
       {Picture("low", 0, 0, 10, 10), Picture("mid", 1, 1, 9, 9), Text("a", 2, 2, 5, 3)},
       "a",
       "low mid",
       ""},
      {"pictures over the text run from the lowest one up",
       {Text("a", 2, 2, 5, 3), Picture("one", 1, 1, 9, 9), Picture("two", 2, 2, 8, 8)},
       "a",
       "",
       "one two"},
      {"the smaller of two overlapping texts floats: the earlier one behind",
       {Text("small", 1, 1, 2, 2), Text("large", 1.5f, 1.5f, 8, 8)},
       "large",
       "small",
       ""},
      {"the smaller of two overlapping texts floats: the later one in front",
       {Text("large", 1, 1, 8, 8), Text("small", 1.5f, 1.5f, 2, 2)},
       "large",
       "",
       "small"},
      {"on a tie the later text floats in front",
       {Text("first", 1, 1, 3, 3), Text("second", 2, 2, 4, 4)},
       "first",
       "",
       "second"},
      {"touching edges do not overlap",
       {Picture("p", 0, 0, 2, 2), Text("a", 2, 0, 5, 2), Text("b", 0, 2, 2, 4)},
       "a b",
       "",
       "p"},
      {"less than 0.0001 cm of overlap does not count",
       {Text("a", 0, 0, 2.00005f, 2), Text("b", 2, 0, 5, 2)},
       "a b",
       "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Objects flow, behind, inFront;
    TextLayersBuilder builder(c.objects, flow, behind, inFront);
    builder.Run();
    EXPECT_EQ(Names(flow), c.flow);
    EXPECT_EQ(Names(behind), c.behind);
    EXPECT_EQ(Names(inFront), c.inFront);
    EXPECT_EQ(flow.size() + behind.size() + inFront.size(), c.objects.size());
  }
}

TEST(TextLayersBuilderTest, APictureIsNeverInTheFlowEvenWhenNothingOverlapsIt) {
  const Objects objects = {Picture("p", 0, 0, 1, 1), Text("a", 5, 5, 9, 6)};
  Objects flow, behind, inFront;
  TextLayersBuilder builder(objects, flow, behind, inFront);
  builder.Run();
  EXPECT_EQ(Names(flow), "a");
  EXPECT_EQ(behind.size() + inFront.size(), 1u);
}

// The document part the table writes, as text.
class WrittenPage {
 public:
  WrittenPage() : package_(folder_ / "stage"), stream_(false, 12, &package_) {
    context_.package = &package_;
    context_.mainStream = &stream_;
    context_.fileLocker = &locker_;
    stream_.BeginXML(locker_);
  }
  GlobalContext& Context() { return context_; }
  std::string Text() {
    stream_.CloseXMLFile();
    return KeloTest::ReadFile(package_.GetDocumentPath());
  }

 private:
  KeloTest::ScratchFolder folder_;
  Common::FileLocker locker_;
  OpenXMLDocument package_;
  MainStream stream_;
  GlobalContext context_;
};

std::shared_ptr<ExtractedObject> TextObjectAt(float l, float t, float r, float b) {
  return std::make_shared<TextObject>(Preprocessing::TextObject::Placement{Math::Rectangle(l, t, r, b), 0, false});
}

// A text object of one line of `words` across its box.
std::shared_ptr<ExtractedObject> LineObjectAt(float l, float t, float r, float b, const std::wstring& words) {
  auto text = std::make_shared<TextObject>(Preprocessing::TextObject::Placement{Math::Rectangle(l, t, r, b), 0, false});
  Preprocessing::TextLine line;
  line.bounds = Math::Rectangle(l, t, r, b);
  line.top = t;
  line.height = b - t;
  text->AddLine(line);
  Preprocessing::RunStyle style;
  style.fontName = L"Helvetica";
  style.fontSize = 0.4f;
  text->AppendRun(Preprocessing::TextRun(words, style), true, 0);
  text->AddSpan(l, r - l, {r - l});
  return text;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

struct Laid {
  std::unique_ptr<MainContentTable> table;
  Objects behind, inFront;
  float progress = 0;
  int progressCalls = 0;
};

void Lay(Laid& laid, const Objects& objects, const Math::Rectangle& page = Math::Rectangle(0, 0, 21, 29.7f)) {
  laid.table = std::make_unique<MainContentTable>(
      &laid.progress, 0.25f, [&laid](float) { ++laid.progressCalls; }, [] { return false; });
  PageLayoutBuilder builder(*laid.table, objects, laid.behind, laid.inFront, page);
  builder.Run();
}

TEST(PageLayoutBuilderTest, BandsAndColumnsFollowTheExtentsTouchingOnesMerging) {
  // Two columns, one of two objects one above the other, beside a third whose extent touches the
  // lower one's, and a second band below; a fourth object touching the first horizontally and
  // overlapping it goes behind.
  const auto a = TextObjectAt(1, 1, 8, 2);
  const auto b = TextObjectAt(1, 2.5f, 8, 3);
  const auto c = TextObjectAt(10, 1.5f, 18, 2.5f);
  const auto d = TextObjectAt(8, 1.2f, 9.5f, 1.8f);
  const auto e = TextObjectAt(2, 10, 12, 11);
  Laid laid;
  Lay(laid, {e, c, b, a, d});
  ASSERT_EQ(laid.table->GetRowCount(), 2u);
  const ContentRow& first = laid.table->GetRow(0);
  ASSERT_EQ(first.GetColumnCount(), 2u);
  EXPECT_EQ(first.GetColumn(0).GetObjectCount(), 2u);
  // Sorted by top: a, then b.
  EXPECT_EQ(first.GetColumn(0).GetObject(0), a);
  EXPECT_EQ(first.GetColumn(0).GetObject(1), b);
  EXPECT_EQ(first.GetColumn(1).GetObject(0), c);
  EXPECT_FLOAT_EQ(first.GetColumnGap(0), 10 - 8);
  // Every column takes the row's extent.
  EXPECT_FLOAT_EQ(first.GetColumn(1).GetBounds().top, 1);
  EXPECT_FLOAT_EQ(first.GetColumn(1).GetBounds().bottom, 3);
  EXPECT_EQ(laid.table->GetRow(1).GetColumn(0).GetObject(0), e);
  ASSERT_EQ(laid.behind.size(), 1u);
  EXPECT_EQ(laid.behind[0], d);
  EXPECT_FLOAT_EQ(laid.table->GetBounds().top, 1);
  EXPECT_FLOAT_EQ(laid.table->GetBounds().bottom, 11);
}

TEST(PageLayoutBuilderTest, OfTwoTextsInAColumnWhoseExtentsTouchTheLaterFloats) {
  const auto a = TextObjectAt(1, 1, 8, 2);
  const auto b = TextObjectAt(1, 2, 8, 3);
  Laid laid;
  Lay(laid, {a, b});
  ASSERT_EQ(laid.table->GetRowCount(), 1u);
  ASSERT_EQ(laid.table->GetRow(0).GetColumnCount(), 1u);
  EXPECT_EQ(laid.table->GetRow(0).GetColumn(0).GetObject(0), a);
  ASSERT_EQ(laid.behind.size(), 1u);
  EXPECT_EQ(laid.behind[0], b);
}

TEST(PageLayoutBuilderTest, NarrowTextAndTextOutsideThePageNeverFlow) {
  struct Case {
    const char* what;
    Math::Rectangle box;
    bool flows;
  };
  const Case cases[] = {
      {"1 cm wide", Math::Rectangle(2, 2, 3, 3), false},
      {"1.27 cm wide", Math::Rectangle(2, 2, 3.27f, 3), true},
      {"past the left edge", Math::Rectangle(-0.01f, 2, 5, 3), false},
      {"past the bottom", Math::Rectangle(2, 29, 8, 29.8f), false},
      {"on the page's edges", Math::Rectangle(0, 0, 21, 1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto text = TextObjectAt(c.box.left, c.box.top, c.box.right, c.box.bottom);
    Laid laid;
    Lay(laid, {text});
    EXPECT_EQ(laid.table->GetRowCount(), c.flows ? 1u : 0u);
    EXPECT_EQ(laid.behind.size() + laid.inFront.size(), c.flows ? 0u : 1u);
    EXPECT_EQ(text->IsFlowText(), c.flows);
  }
}

TEST(MainContentTableTest, ARowOfTwoColumnsIsASectionOfTwoColumnsTheSecondAfterABreak) {
  WrittenPage page;
  Laid laid;
  Lay(laid, {TextObjectAt(2, 3, 4, 4), TextObjectAt(10, 3, 18, 5)});
  laid.table->Write(page.Context(), 21, 29.7f, kOnlyPage);
  const std::string text = page.Text();
  // Each column as wide as it is (+0.01 cm), the first spaced by its gap to the second.
  EXPECT_NE(text.find("<w:cols w:num=\"2\" w:equalWidth=\"off\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<w:col w:w=\"1140\" w:space=\"3402\"/>"), std::string::npos) << text;
  EXPECT_NE(text.find("<w:col w:w=\"4541\"/>"), std::string::npos) << text;
  EXPECT_EQ(Count(text, "<w:br w:type=\"column\"/>"), 1u);
  // The page's content margins: 2 cm and 21 - 18 - 0.01 cm.
  EXPECT_NE(text.find("<w:pgMar w:left=\"1134\" w:top=\"1681\" w:right=\"1696\""), std::string::npos) << text;
  // One final section for the only page, one progress step per object.
  EXPECT_EQ(Count(text, "<w:sectPr>"), 1u);
  EXPECT_EQ(laid.progressCalls, 2);
  EXPECT_FLOAT_EQ(laid.progress, 0.5f);
}

TEST(MainContentTableTest, ASingleColumnRowHasItsMarginsAndTheGapToTheNextRowIsItsSpaceAfter) {
  WrittenPage page;
  Laid laid;
  Lay(laid, {LineObjectAt(2, 3, 12, 4, L"First row"), LineObjectAt(2, 9, 12, 10, L"Second row")});
  laid.table->Write(page.Context(), 21, 29.7f, kFirstPage);
  const std::string text = page.Text();
  // Left 2 cm, right 21 - 12 - 0.01 cm, top 3 cm less a point, no columns.
  EXPECT_NE(text.find("w:left=\"1134\" w:top=\"1681\" w:right=\"5097\""), std::string::npos) << text;
  EXPECT_EQ(text.find("<w:cols"), std::string::npos);
  // Two bands, two continuous sections on the first page of several (the document stays open). The
  // 5 cm between the rows, less the point-high paragraph that carries the section break, close the
  // first row as an empty paragraph of that exact height (LibreOffice lays out a column's last space
  // after taller than it is), so the second one's paragraph needs no space before (readers apply a
  // section's first space before differently in its columns) and the page's rows add up to no more
  // than the page.
  EXPECT_NE(text.find("w:before=\"0\" w:after=\"0\" w:line=\"2815\" w:lineRule=\"exact\"/>\n</w:pPr>\n</w:p>"),
            std::string::npos)
      << text;
  EXPECT_EQ(Count(text, "w:after=\"0\""), Count(text, "w:after="));
  EXPECT_EQ(Count(text, "w:before=\"0\""), Count(text, "w:before="));
  EXPECT_EQ(Count(text, "<w:sectPr>"), 2u);
  EXPECT_EQ(Count(text, "<w:type w:val=\"continuous\"/>"), 2u);
}

TEST(MainContentTableTest, EverySectionOfAPageHasItsMarginsAndARowsOffsetIsItsIndent) {
  // A narrow heading above a wider paragraph: a reader that takes the first section's margins for
  // the whole page must not squeeze the paragraph into the heading's width.
  WrittenPage page;
  Laid laid;
  Lay(laid, {LineObjectAt(8, 2, 12, 3, L"Heading"), LineObjectAt(2, 5, 19, 6, L"A wider paragraph")});
  laid.table->Write(page.Context(), 21, 29.7f, kOnlyPage);
  const std::string text = page.Text();
  // 2 cm on the left, 21 - 19 - 0.01 cm on the right, for both rows.
  EXPECT_EQ(Count(text, "<w:pgMar w:left=\"1134\" w:top=\"1114\" w:right=\"1129\""), 1u) << text;
  EXPECT_EQ(Count(text, "<w:pgMar w:left=\"1134\" w:right=\"1129\""), 1u) << text;
  // The heading stands 6 cm in; 7 cm on the right, less the text writer's 0.2 cm.
  EXPECT_NE(text.find("<w:ind w:left=\"3402\" w:right=\"3855\"/>"), std::string::npos) << text;
  EXPECT_NE(text.find("Heading"), std::string::npos);
}

TEST(MainContentTableTest, PagePositionCodesChooseTheBreaks) {
  struct Case {
    int code;
    bool empty;
    std::size_t nextPages;
    std::size_t finalSections;
  };
  // An empty page: only a section and the break its position asks for; a page with text: later
  // pages start a new page, only the last one writes the document's final section.
  const Case cases[] = {
      {kFirstPage, true, 0, 0},  {kMiddlePage, true, 1, 0},  {kLastPage, true, 1, 1},  {kOnlyPage, true, 0, 1},
      {kFirstPage, false, 0, 0}, {kMiddlePage, false, 1, 0}, {kLastPage, false, 1, 1}, {kOnlyPage, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + (c.empty ? " empty" : " text"));
    WrittenPage page;
    Laid laid;
    Objects objects;
    if (!c.empty) objects = {TextObjectAt(2, 3, 12, 4)};
    Lay(laid, objects);
    laid.table->Write(page.Context(), 21, 29.7f, c.code);
    const std::string text = page.Text();
    EXPECT_EQ(Count(text, "<w:type w:val=\"nextPage\"/>"), c.nextPages) << text;
    // The final section properties stand in the body, not in a paragraph.
    const std::size_t all = Count(text, "<w:sectPr>");
    const std::size_t inParagraphs =
        Count(text, "<w:pPr>\n<w:spacing w:line=\"20\" w:lineRule=\"exact\"/>\n<w:sectPr>");
    EXPECT_EQ(all - inParagraphs, c.finalSections) << text;
  }
}

TEST(MainContentTableTest, ACancelBeforeTheFirstRowWritesOnlyTheSectionStart) {
  WrittenPage page;
  Objects behind, inFront;
  float progress = 0;
  MainContentTable table(
      &progress, 1, [](float) {}, [] { return true; });
  const Objects objects = {TextObjectAt(2, 3, 12, 4)};
  PageLayoutBuilder builder(table, objects, behind, inFront, Math::Rectangle(0, 0, 21, 29.7f));
  builder.Run();
  table.Write(page.Context(), 21, 29.7f, kOnlyPage);
  EXPECT_EQ(Count(page.Text(), "<w:p>"), 0u);
  EXPECT_FLOAT_EQ(progress, 0);
}

}  // namespace
}  // namespace word_layout_test
}  // namespace Converter::WordConverter
