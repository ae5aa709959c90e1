// A page of text with markups made through the API and saved: what qpdf reads of the saved
// objects, what reopening reads back, and the page drawn with its annotations against pdftoppm's
// rendering of the saved file (notes and links aside: the page does not draw them).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/math/tetragon.h"
#include "core/annots/markup/caret_annotation.h"
#include "core/annots/markup/line_annotation.h"
#include "core/annots/markup/link_annotation.h"
#include "core/annots/markup/popup_annotation.h"
#include "core/annots/markup/tests/markup_test_document.h"
#include "core/annots/markup/text_annotation.h"
#include "core/annots/markup/text_markup_annotation.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/names/destination.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/objects/model/pdf_date.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/page_comparison.h"
#include "testing/pdftotext_words.h"
#include "testing/qpdf_json.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace markup_page_oracle_test {
namespace {

using KeloTest::Json;

// Page size in points, the same as the MediaBox in TextPagePdf. The height also turns y round
// between page space and the top-down coordinates of pdftotext and of images, so page and
// constants must change together.
constexpr float kWidth = 300.0f;
constexpr float kHeight = 200.0f;

// The page the big test marks up. Its three lines have 4, 5 and 5 words, and the test picks words
// by index, so changing the text moves the marks. The length of the content stream is taken from
// the string itself.
std::string TextPagePdf() {
  const std::string content =
      "BT /F1 14 Tf 30 160 Td (Markup annotations mark words) Tj 0 -24 Td (across two lines of text) Tj "
      "0 -24 Td (and an underlined phrase here) Tj ET";
  // The bodies become objects 1 to 5 in this order; the references between them rely on it.
  return KeloTest::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R "
      "/Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
  });
}

// A word's box from pdftotext -bbox, turned into page space.
struct Word {
  std::string text;
  // Top is greater than bottom, as in the annotations' own rectangles.
  Math::Rectangle box;
};

// pdftotext measures y downwards from the top of the page, so yMin is a word's upper edge: yMin =
// 30 becomes top = 200 - 30 = 170. Only the first page is read; without pages the list is empty,
// which the caller's check of the word count catches.
std::vector<Word> WordsOf(const std::filesystem::path& pdf) {
  std::vector<Word> words;
  const auto pages = KeloTest::PdftotextWords(pdf);
  if (pages.empty()) return words;
  for (const KeloTest::BoxWord& word : pages.front()) {
    words.push_back(
        {word.text, Math::Rectangle(static_cast<float>(word.xMin), kHeight - static_cast<float>(word.yMin),
                                    static_cast<float>(word.xMax), kHeight - static_cast<float>(word.yMax))});
  }
  return words;
}

// Both ends are included. An index past the last word throws through at(), and a last that is not
// above first gives the box of first alone.
Math::Rectangle Union(const std::vector<Word>& words, std::size_t first, std::size_t last) {
  Math::Rectangle box = words.at(first).box;
  for (std::size_t i = first + 1; i <= last; ++i) {
    box.left = std::min(box.left, words.at(i).box.left);
    box.right = std::max(box.right, words.at(i).box.right);
    box.top = std::max(box.top, words.at(i).box.top);
    box.bottom = std::min(box.bottom, words.at(i).box.bottom);
  }
  return box;
}

// Fixture for tests that compare with outside tools. It fixes the clock that stamps annotations,
// so the dates written can be compared as text, and gives each pdftoppm rendering a name of its
// own in the scratch folder.
class MarkupPageOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PDFCore::Initialize({}, "", L"");
    Annotation::SetClock([] { return PDFDate("D:20261217120000Z"); });
  }
  // The clock is static and would otherwise reach into tests that run later in the same process.
  void TearDown() override { Annotation::SetClock({}); }

  static KeloTest::PageImage Draw(KeloTest::MarkupDocument& document, int dpi) {
    return KeloTest::DrawMarkupPage(document, kWidth, kHeight, dpi);
  }
  // The annotations flag chooses between the page with its annotations and the bare page, so that
  // the difference of two renderings is what the annotations paint. The counter keeps one
  // rendering from overwriting another.
  KeloTest::PageImage Poppler(const std::filesystem::path& pdf, int dpi, bool annotations) {
    return KeloTest::PdftoppmPage(pdf, dpi, annotations, folder_ / ("poppler-" + std::to_string(++renders_)));
  }
  // Pixels of a page-space rectangle (grown by 2 pixels) made white.
  static void Blank(KeloTest::PageImage& image, const Math::Rectangle& rect, int dpi) {
    const float scale = static_cast<float>(dpi) / 72.0f;
    // The upper bounds are exclusive, hence + 3 for a margin of 2. At 72 dpi a rectangle from
    // (260, 170) to (280, 190) clears columns 258 to 282 and rows 8 to 32. The limits are clamped
    // to the image, so a rectangle at the page's edge is fine.
    const int x0 = std::max(0, static_cast<int>(rect.left * scale) - 2);
    const int x1 = std::min(image.width, static_cast<int>(rect.right * scale) + 3);
    const int y0 = std::max(0, static_cast<int>((kHeight - rect.top) * scale) - 2);
    const int y1 = std::min(image.height, static_cast<int>((kHeight - rect.bottom) * scale) + 3);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) image.pixels[static_cast<std::size_t>(y * image.width + x)] = 0xFFFFFF;
    }
  }

  KeloTest::ScratchFolder folder_;
  int renders_ = 0;
};

// Makes several kinds of markup and two links through the API, saves once, and looks at that one
// file in three ways: its objects through qpdf, its annotations read back by this library, and its
// rendering next to pdftoppm's.
TEST_F(MarkupPageOracleTest, MarkupsMadeThroughTheApiAreWrittenReadBackAndRenderLikePdftoppm) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("pdftotext");
  const auto source = folder_ / "text.pdf";
  KeloTest::WriteFile(source, TextPagePdf());
  const std::vector<Word> words = WordsOf(source);
  // The indices used below depend on this exact split into words, so another count ends the test
  // here.
  ASSERT_EQ(words.size(), 14u);

  KeloTest::MarkupDocument document;
  // Word boxes of the first line from "annotations" on, and of the second line's first three words.
  const std::vector<Math::Tetragon> quads = {Math::Tetragon(Union(words, 1, 3)), Math::Tetragon(Union(words, 4, 6))};
  // Rectangles left out of the comparison of the drawings, since the page does not draw notes.
  std::vector<Math::Rectangle> aside;
  ASSERT_TRUE(document.Open(source));
  AnnotationsManager& manager = document.Manager();
  Repository* repository = document.Repository();
  IPredefinedAppStreams* icons = document.Get().GetPredefinedAppStreamsMan();

  auto note = std::make_shared<TextAnnotation>(Math::Rectangle(260, 190, 280, 170), L"Grüße 東京", "note-1",
                                               PDFDate("D:20261217120000Z"), L"Zoë", repository, icons);
  note->SetSubject(L"Begrüßung");
  manager.AddMarkup(note);
  auto reply = std::make_shared<TextAnnotation>(Math::Rectangle(260, 150, 280, 130), L"Reply", "note-2",
                                                PDFDate("D:20261217120500Z"), L"Ann", repository, icons);
  // Linked before it is added; the saved reply must name the note's object, which gets its place
  // in the file only with the save.
  ASSERT_TRUE(reply->SetReplyParent(note));
  manager.AddMarkup(reply);
  aside = {note->GetRect(), reply->GetRect()};

  TextMarkupAnnotation::Creation highlightMade;
  highlightMade.type = TextMarkupAnnotation::kHighlight;
  // The box around both lines also takes in the word "Markup", which is in neither quad. The check
  // of the tint at the end would find colour there if the box were painted in place of the quads.
  highlightMade.bounds = Union(words, 1, 6);
  highlightMade.quads = quads;
  highlightMade.contents = L"two lines";
  highlightMade.author = L"Zoë";
  // Yellow: red is the lowest byte and green the next.
  highlightMade.color = 0x00FFFF;
  highlightMade.repository = repository;
  auto highlight = std::make_shared<TextMarkupAnnotation>(highlightMade);
  highlight->SetName("hl");
  // From here the highlight shows the note's author and contents instead of its own. The
  // comparison after reopening therefore checks that the group survived as well as the texts.
  ASSERT_TRUE(highlight->JoinGroup(note));
  manager.AddMarkup(highlight);

  // Words 10 and 11 are "an underlined" on the third line.
  const Math::Rectangle phrase = Union(words, 10, 11);
  TextMarkupAnnotation::Creation underlineMade;
  underlineMade.type = TextMarkupAnnotation::kUnderline;
  // A strip 1.5 units high along the lower edge of the words, not their whole box.
  underlineMade.bounds = Math::Rectangle(phrase.left, phrase.bottom + 1.5f, phrase.right, phrase.bottom);
  underlineMade.quads = {Math::Tetragon(underlineMade.bounds)};
  underlineMade.color = 0x0000FF;
  underlineMade.repository = repository;
  manager.AddMarkup(std::make_shared<TextMarkupAnnotation>(underlineMade));

  auto caret = std::make_shared<CaretAnnotation>(repository);
  // An area 8 units wide just after the last word, as high as that word.
  caret->SetRect(Math::Rectangle(words.back().box.right, words.back().box.top, words.back().box.right + 8,
                                 words.back().box.bottom));
  caret->CreatePopup();
  // Drawn nothing (no appearance), so pdftoppm, which leaves CA aside on appearances, agrees.
  caret->SetOpacity(0.5f);
  // The name matters: the saved object is looked up by it.
  caret->SetName("caret");
  manager.AddMarkup(caret);

  const LineAnnotation::Endings arrows{"OpenArrow", "OpenArrow"};
  auto line = LineAnnotation::CreateLineAnnotation(repository, &arrows);
  line->SetPoints(40, 40, 250, 40);
  manager.AddMarkup(line);

  auto uri = std::make_shared<LinkAnnotation>(repository, document.Get().GetRoot().get());
  uri->SetRect(words[0].box);
  // A link without a border entry gets a border one unit wide in other readers. With a width of 0
  // pdftoppm draws nothing that our page would lack.
  uri->SetBorderWidth(0);
  uri->SetName("uri");
  uri->GetActions()->AddURI("https://example.org/markup");
  manager.AddLink(uri);
  auto goTo = std::make_shared<LinkAnnotation>(repository, document.Get().GetRoot().get());
  goTo->SetRect(words[7].box);
  goTo->SetBorderWidth(0);
  goTo->SetName("goto");
  // The order counts: the first action becomes the link's A entry, and the second hangs from it as
  // Next.
  goTo->GetActions()->AddGoTo(CPDF_Destination(0, 0.0f, 200.0f, 0.0f));
  goTo->GetActions()->AddURI("https://example.org/next");
  manager.AddLink(goTo);

  const auto saved = folder_ / "saved.pdf";
  ASSERT_TRUE(document.SaveAs(saved));
  // qpdf ends with status 0 only if it has neither errors nor warnings to report.
  const auto check = KeloTest::RunTool("qpdf", {"--check", saved.string()});
  EXPECT_EQ(check.status, 0) << check;

  // What qpdf reads.
  const Json report = KeloTest::QpdfObjectsReport(saved);
  ASSERT_FALSE(report.is_null());
  // Objects are found by their NM: saving may number them anew.
  const auto ref = [&](const Annotation& annotation) {
    for (const auto& [key, value] : report.items()) {
      const Json& entry = value.contains("value") ? value.at("value") : value;
      if (entry.is_object() && entry.contains("/NM") && entry.at("/NM") == "u:" + annotation.GetName())
        return key.substr(4);
    }
    ADD_FAILURE() << "no object named " << annotation.GetName();
    return std::string();
  };
  // The return type is spelled out to hand back a reference into the report; a plain lambda would
  // copy the object.
  const auto object = [&](const Annotation& annotation) -> const Json& {
    return report.at("obj:" + ref(annotation)).at("value");
  };
  const Json& noteObject = object(*note);
  EXPECT_EQ(noteObject.at("/Contents"), "u:Grüße 東京");
  EXPECT_EQ(noteObject.at("/T"), "u:Zoë");
  EXPECT_EQ(noteObject.at("/Subj"), "u:Begrüßung");
  // The date given with Z comes back with its offset written out.
  EXPECT_EQ(noteObject.at("/M"), "u:D:20261217120000+00'00'");
  // No opacity was set on the note or the highlight, yet both are written with full opacity.
  EXPECT_EQ(noteObject.at("/CA"), 1.0);
  const Json& popup = report.at("obj:" + noteObject.at("/Popup").get<std::string>()).at("value");
  // Follows the link both ways: the note names the pop-up, and the pop-up names the note.
  EXPECT_EQ(popup.at("/Parent"), ref(*note));
  EXPECT_EQ(object(*reply).at("/IRT"), ref(*note));
  const Json& highlightObject = object(*highlight);
  EXPECT_EQ(highlightObject.at("/IRT"), ref(*note));
  EXPECT_EQ(highlightObject.at("/RT"), "/Group");
  EXPECT_EQ(highlightObject.at("/CA"), 1.0);
  EXPECT_EQ(object(*caret).at("/CA"), 0.5);
  ASSERT_EQ(highlightObject.at("/QuadPoints").size(), 16u);
  for (std::size_t q = 0; q < 2; ++q) {
    const Json& points = highlightObject.at("/QuadPoints");
    // Offsets 0, 3 and 6 within a quad's eight numbers are the first point's x, the second point's
    // y and the fourth point's x. The tolerance allows for numbers rounded when written as text.
    EXPECT_NEAR(points[q * 8 + 0].get<double>(), quads[q].q[0].x, 1e-3);
    EXPECT_NEAR(points[q * 8 + 3].get<double>(), quads[q].q[1].y, 1e-3);
    EXPECT_NEAR(points[q * 8 + 6].get<double>(), quads[q].q[2].x, 1e-3);
  }
  // A holds a reference, so the action is a separate object and is looked up under its own key.
  const Json& uriAction = report.at("obj:" + object(*uri).at("/A").get<std::string>()).at("value");
  EXPECT_EQ(uriAction.at("/S"), "/URI");
  EXPECT_EQ(uriAction.at("/URI"), "u:https://example.org/markup");
  const Json& goToAction = report.at("obj:" + object(*goTo).at("/A").get<std::string>()).at("value");
  EXPECT_EQ(goToAction.at("/S"), "/GoTo");
  EXPECT_TRUE(goToAction.at("/D").is_array());
  const Json& next = report.at("obj:" + goToAction.at("/Next").get<std::string>()).at("value");
  EXPECT_EQ(next.at("/URI"), "u:https://example.org/next");

  // Read back: the same comments, threads and groups.
  KeloTest::MarkupDocument reopened;
  ASSERT_TRUE(reopened.Open(saved));
  AnnotationsManager& read = reopened.Manager();
  // Equal counts, and the same order, let the loop below pair the markups by index.
  ASSERT_EQ(read.GetMarkups().size(), manager.GetMarkups().size());
  EXPECT_EQ(read.GetLinks().size(), 2u);
  for (std::size_t i = 0; i < read.GetMarkups().size(); ++i) {
    auto before = std::dynamic_pointer_cast<MarkupAnnotation>(manager.GetMarkups()[i]);
    auto after = std::dynamic_pointer_cast<MarkupAnnotation>(read.GetMarkups()[i]);
    ASSERT_TRUE(before && after) << i;
    SCOPED_TRACE(testing::Message() << "markup " << i);
    EXPECT_EQ(after->GetKind(), before->GetKind());
    EXPECT_FALSE(after->IsModified()) << "reading is no edit";
    EXPECT_FALSE(after->GetPopup()->IsModified()) << "reading is no edit";
    EXPECT_EQ(after->GetAuthor(), before->GetAuthor());
    EXPECT_EQ(after->GetSubject(), before->GetSubject());
    EXPECT_EQ(after->GetContents(), before->GetContents());
    // Dereferenced to compare the dates themselves, not the two pointers.
    EXPECT_EQ(*after->GetCreationDate(), *before->GetCreationDate());
    EXPECT_EQ(*after->GetModificationDate(), *before->GetModificationDate());
    EXPECT_EQ(after->GetReplies().size(), before->GetReplies().size());
    EXPECT_EQ(after->IsGroupMember(), before->IsGroupMember());
    // The two documents have different objects, so parents cannot be compared with each other.
    // Each is compared with the note at index 0 of its own document; this is true on both sides
    // for the highlight and false for markups outside the group.
    EXPECT_EQ(after->GetGroupParent() == read.GetMarkups()[0], before->GetGroupParent() == manager.GetMarkups()[0]);
  }

  // Drawn: like pdftoppm, the notes aside; the highlight's tint stays in its quads widened by a
  // tenth of their height.
  for (int dpi : {72, 150}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    KeloTest::PageImage ours = Draw(reopened, dpi);
    KeloTest::PageImage theirs = Poppler(saved, dpi, true);
    // Blanked in both images, so these areas are equal whatever either renderer put there.
    for (const Math::Rectangle& rect : aside) {
      Blank(ours, rect, dpi);
      Blank(theirs, rect, dpi);
    }
    const auto comparison = KeloTest::ComparePages(theirs, ours);
    EXPECT_TRUE(comparison.Matches()) << comparison.Describe();

    // Both images come from pdftoppm, so text and antialiasing are the same and a differing pixel
    // was painted by an annotation. This checks the appearance that was written, apart from our
    // own drawing.
    const KeloTest::PageImage plain = Poppler(saved, dpi, false);
    const KeloTest::PageImage marked = Poppler(saved, dpi, true);
    ASSERT_EQ(plain.pixels.size(), marked.pixels.size());
    const float scale = static_cast<float>(dpi) / 72.0f;
    // Limits the count to the highlight's surroundings, with 2 units to spare, as the notes, the
    // underline and the line change pixels too.
    const Math::Rectangle region = highlight->GetRect();
    std::size_t tinted = 0;
    std::size_t outside = 0;
    for (int y = 0; y < marked.height; ++y) {
      for (int x = 0; x < marked.width; ++x) {
        const std::size_t at = static_cast<std::size_t>(y * marked.width + x);
        if (plain.pixels[at] == marked.pixels[at]) continue;
        // The pixel's centre in page space: at 72 dpi the pixel in the upper left corner gives
        // (0.5, 199.5).
        const Math::Point point((static_cast<float>(x) + 0.5f) / scale,
                                kHeight - (static_cast<float>(y) + 0.5f) / scale);
        if (point.x < region.left - 2 || point.x > region.right + 2 || point.y < region.bottom - 2 ||
            point.y > region.top + 2)
          continue;
        ++tinted;
        bool inside = false;
        for (const Math::Tetragon& quad : quads) {
          Math::Rectangle box = quad.GetBound();
          // The second term is one pixel in page units, 1 at 72 dpi and 0.48 at 150, for edge
          // pixels that are only partly covered.
          const float widen = 0.1f * box.GetHeight() + 1.0f / scale;
          inside = inside || (point.x >= box.left - widen && point.x <= box.right + widen &&
                              point.y >= box.bottom - widen && point.y <= box.top + widen);
        }
        if (!inside) ++outside;
      }
    }
    // Without this a highlight that painted nothing would pass, since no pixel would lie outside
    // either.
    EXPECT_GT(tinted, 100u);
    EXPECT_EQ(outside, 0u);
  }
}

// A markup read without a Popup entry gets its pop-up only when something asks for it; the objects
// a save writes are the same whether it was asked for right after loading or never: nothing for
// an untouched markup, and for a rewritten one a pop-up on the rectangle the markup was read with.
TEST_F(MarkupPageOracleTest, UnderlinesStrikeOutsAndSquiggliesWithoutAppearanceDrawAsPdftoppmDrawsThem) {
  KELO_REQUIRE_TOOL("pdftoppm");
  // QuadPoints in the order writers give them: upper left, upper right, lower left, lower right.
  const auto markup = [](const char* subtype, const char* quads) {
    return std::string("<< /Type /Annot /Subtype /") + subtype +
           " /Rect [0 0 200 200] /C [0 0 0.6] /F 4 /QuadPoints [" + quads + "] >>";
  };
  // The underline and the squiggly have two quads each, the second shorter than the first, so
  // drawing just one of them would show as a difference.
  const std::string input = KeloTest::MarkupPdf(
      "5 0 R 6 0 R 7 0 R", {markup("Underline", "20 180 180 180 20 164 180 164  20 150 120 150 20 134 120 134"),
                            markup("StrikeOut", "20 120 180 120 20 104 180 104"),
                            markup("Squiggly", "20 90 180 90 20 74 180 74  30 40 150 40 30 24 150 24")});
  const auto pdf = folder_ / "markups.pdf";
  KeloTest::MarkupDocument document;
  ASSERT_TRUE(document.OpenText(pdf, input));
  ASSERT_EQ(document.Manager().GetMarkups().size(), 3u);
  for (const int dpi : {72, 150}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    // This page measures 200 by 200, so its size is passed here instead of the constants used for
    // the page of text.
    const auto comparison =
        KeloTest::ComparePages(Poppler(pdf, dpi, true), KeloTest::DrawMarkupPage(document, 200.0f, 200.0f, dpi));
    EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  }
}

// Each case runs twice from the same input, once asking for the pop-ups right after loading and
// once not, and the objects written by the two runs must be the same text.
TEST_F(MarkupPageOracleTest, APopupMadeInPlaceOfAMissingOneIsWrittenAsIfMadeOnLoading) {
  KELO_REQUIRE_TOOL("qpdf");
  struct Case {
    const char* name;
    std::function<void(MarkupAnnotation&)> edit;  // null: left untouched
  };
  // The edits differ in what the pop-up could pick up from them: a text, a new rectangle, or a
  // colour, which is the only one expected to reach it.
  const Case cases[] = {
      {"untouched", nullptr},
      {"author", [](MarkupAnnotation& markup) { markup.SetAuthor(L"Ann"); }},
      {"moved", [](MarkupAnnotation& markup) { markup.SetRect(Math::Rectangle(50, 100, 90, 60)); }},
      {"coloured", [](MarkupAnnotation& markup) { markup.SetColor(0x0000FFu); }},
  };
  // Neither annotation has a Popup entry. The names are there to find the objects again after the
  // save.
  const std::string input = KeloTest::MarkupPdf(
      "5 0 R 6 0 R", {"<< /Type /Annot /Subtype /Text /Rect [10 20 30 40] /NM (note) /M (D:20200101000000Z) "
                      "/CreationDate (D:20200101000000Z) >>",
                      "<< /Type /Annot /Subtype /Caret /Rect [60 20 70 40] /NM (caret) /M (D:20200101000000Z) "
                      "/CreationDate (D:20200101000000Z) >>"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string saved[2];
    for (const bool askFirst : {true, false}) {
      KeloTest::MarkupDocument document;
      ASSERT_TRUE(document.OpenText(folder_ / (std::string(c.name) + "-in.pdf"), input));
      AnnotationsManager& manager = document.Manager();
      ASSERT_EQ(manager.GetMarkups().size(), 2u);
      auto note = std::dynamic_pointer_cast<MarkupAnnotation>(manager.GetMarkups()[0]);
      ASSERT_TRUE(note);
      // Asks for the pop-up of the caret too, which no case edits. That must not cause anything to
      // be written for it.
      if (askFirst) {
        for (const auto& annotation : manager.GetMarkups()) {
          ASSERT_TRUE(std::dynamic_pointer_cast<MarkupAnnotation>(annotation)->GetPopup());
        }
      }
      // Holds in both runs and before any edit, so it comes from the pop-up alone. In the
      // untouched case the save still leaves that pop-up out.
      EXPECT_TRUE(note->IsThreadModified()) << "a pop-up made in place waits to be written";
      if (c.edit) c.edit(*note);
      const auto path = folder_ / (std::string(c.name) + (askFirst ? "-asked.pdf" : "-lazy.pdf"));
      ASSERT_TRUE(document.SaveAs(path));

      const Json report = KeloTest::QpdfObjectsReport(path);
      ASSERT_FALSE(report.is_null());
      std::map<std::string, std::string> refs;  // NM -> "n g R"
      int popups = 0;
      for (const auto& [key, value] : report.items()) {
        // Passes over entries that are no plain dictionary; qpdf reports streams under another key
        // than "value".
        if (!value.contains("value") || !value.at("value").is_object()) continue;
        const Json& entry = value.at("value");
        if (entry.contains("/NM")) refs[entry.at("/NM").get<std::string>()] = key.substr(4);
        // Counts the pop-ups in the whole file and not just the one the note names, so that one
        // left without an owner is noticed.
        if (entry.contains("/Subtype") && entry.at("/Subtype") == "/Popup") ++popups;
      }
      const Json& caret = report.at("obj:" + refs.at("u:caret")).at("value");
      EXPECT_FALSE(caret.contains("/Popup")) << "an untouched markup is kept as it was";
      const Json& written = report.at("obj:" + refs.at("u:note")).at("value");
      std::string& seen = saved[askFirst ? 0 : 1];
      // The text compared between the runs: the caret, the note and, if there is one, its pop-up.
      // References are part of it, so the pop-up must also get the same object number in both.
      seen = caret.dump() + written.dump();
      if (written.contains("/Popup")) seen += report.at("obj:" + written.at("/Popup").get<std::string>()).dump();
      // The continue goes on to the other run of the same case. The text is stored by then, so the
      // final comparison covers the untouched case too.
      if (!c.edit) {
        EXPECT_FALSE(written.contains("/Popup"));
        EXPECT_EQ(popups, 0) << "no pop-up stands in the file with nothing naming it";
        continue;
      }
      EXPECT_EQ(popups, 1);
      ASSERT_TRUE(written.contains("/Popup"));
      const Json& popup = report.at("obj:" + written.at("/Popup").get<std::string>()).at("value");
      EXPECT_EQ(popup.at("/Subtype"), "/Popup");
      EXPECT_EQ(popup.at("/Parent"), refs.at("u:note"));
      EXPECT_EQ(popup.at("/Open"), false);
      // The time of the fixture's clock, not the date the note brought from the file.
      EXPECT_EQ(popup.at("/M"), "u:D:20261217120000+00'00'");
      // In the moved case the note itself goes to (50, 60) to (90, 100) before the save, and the
      // pop-up must not follow, even when it is first made after the move.
      const std::vector<double> rect = {10, 20, 30, 40};  // the rectangle as read, whatever the edit
      ASSERT_EQ(popup.at("/Rect").size(), 4u);
      for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(popup.at("/Rect")[i].get<double>(), rect[i], 1e-4) << i;
      EXPECT_EQ(popup.contains("/C"), std::string(c.name) == "coloured");
    }
    // Stands after both runs, when both texts are filled.
    EXPECT_EQ(saved[0], saved[1]) << "asking for the pop-up first changes nothing written";
  }
}

}  // namespace
}  // namespace markup_page_oracle_test
}  // namespace Core
