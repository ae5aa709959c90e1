// The snapshot tool in a real view at 200 %: a band over two pages and the gap between them is what
// pdftoppm draws of each page at the view's resolution, white in the gap; hidden comments stay out;
// a band between the pages asks nothing; the picture goes to the clipboard or into a new one-page
// PDF that pdfinfo reads.

#include <cmath>
#include <fstream>
#include <map>

#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/tools/edit/snapshot.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_check.h"

namespace snapshot_oracle_test {
namespace {

using ContentViewTest::ContentView;
using Platform::Ui::Clipboard;
using Platform::Ui::ClipboardImage;

constexpr int kAsImage = 7;
constexpr int kAsPdf = 6;

// Two 300 x 200 pages of coloured bands; the second holds a yellow square comment in its middle.
std::filesystem::path TwoPages(const std::filesystem::path& folder) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 5 0 R >>");
  pdf.AddObject(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 6 0 R /Annots [7 0 R] >>");
  pdf.AddStream(5, "", "1 0 0 rg 0 0 150 200 re f 0 0 1 rg 150 0 150 200 re f");
  pdf.AddStream(6, "", "0 0.6 0 rg 0 0 300 200 re f 0 0 0 rg 0 150 300 50 re f");
  pdf.AddObject(7,
                "<< /Type /Annot /Subtype /Square /Rect [100 60 200 140] /C [1 1 0] /IC [1 1 0] /BS << /W 0 >> "
                "/AP << /N 8 0 R >> >>");
  pdf.AddStream(8, "/Type /XObject /Subtype /Form /BBox [0 0 100 80]", "1 1 0 rg 0 0 100 80 re f");
  pdf.AddXrefSection("/Size 9 /Root 1 0 R");
  const auto path = folder / "two.pdf";
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
  return path;
}

KeloTest::PageImage Crop(const ClipboardImage& image, int left, int top, int width, int height) {
  KeloTest::PageImage cut;
  cut.width = width;
  cut.height = height;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      cut.pixels.push_back(image.pixels[static_cast<std::size_t>(y) * image.width + x] & 0xFFFFFF);
  return cut;
}

// pdftoppm's picture of a part of a page at `dpi`, in page pixels from its top-left.
KeloTest::PageImage Reference(const std::filesystem::path& pdf, int page, int dpi, int x, int y, int width, int height,
                              const std::filesystem::path& folder) {
  const auto stem = folder / ("reference-" + std::to_string(page));
  KeloTest::RunTool("pdftoppm", {"-r", std::to_string(dpi), "-f", std::to_string(page), "-l", std::to_string(page),
                                 "-x", std::to_string(x), "-y", std::to_string(y), "-W", std::to_string(width), "-H",
                                 std::to_string(height), "-png", "-singlefile", pdf.string(), stem.string()});
  return KeloTest::LoadPageImage(stem.string() + ".png");
}

struct Band {
  Math::IntegerPoint from, to;
};

// Drags the snapshot band with the snapshot tool through the view's input.
void DragBand(ContentView& s, const Band& band) {
  s.view->SetTool(View::DocumentView::kSnapshot);
  s.DragPixels(band.from, band.to);
}

// What the view shows of the pages: their rectangles in client pixels.
Math::Rectangle PageRect(ContentView& s, int page) {
  View::PageManager& pages = s.view->GetPageManager();
  for (auto info = pages.FirstVisiblePage(); info; info = pages.NextVisiblePage()) {
    if (info->GetPageIndex() != page) continue;
    // Client pixels, y down.
    const Math::Rectangle shown = info->GetPageRect();
    Math::Rectangle rect;
    rect.left = std::min(shown.left, shown.right);
    rect.right = std::max(shown.left, shown.right);
    rect.top = std::min(shown.top, shown.bottom);
    rect.bottom = std::max(shown.top, shown.bottom);
    return rect;
  }
  return {};
}

TEST(SnapshotOracleTest, ABandOverTwoPagesAndTheirGapIsWhatPdftoppmDraws) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KeloTest::ScratchFolder scratch;
  const auto pdf = TwoPages(scratch.Path());
  ContentView s(pdf, 200);
  ASSERT_TRUE(s.loaded);
  s.view->SetLayout(View::PageManager::kContinuous);
  s.WaitRendered();
  for (int i = 0; i < 2; ++i) {
    s.view->ShowPagePoint(1, Math::Point(150, 200), false);
    s.WaitRendered();
  }
  s.view->ShowPagePoint(0, Math::Point(150, 40), false);
  s.WaitRendered();
  const Math::Rectangle first = PageRect(s, 0);
  const Math::Rectangle second = PageRect(s, 1);
  ASSERT_LT(first.left, first.right);
  ASSERT_LT(second.top, second.bottom);
  ASSERT_LT(first.bottom, second.top);
  // From 60 pixels above the first page's bottom to 60 below the second's top, 200 wide.
  const int left = static_cast<int>(std::ceil(first.left)) + 100;
  const int top = static_cast<int>(std::ceil(first.bottom)) - 60;
  const int bottom = static_cast<int>(std::ceil(second.top)) + 60;
  const Band band{{left, top}, {left + 200, bottom}};
  Clipboard::Clear();
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog& d) {
      // The picture may become a PDF: the document lets its content be copied.
      EXPECT_EQ(dynamic_cast<Message::Dialog&>(d).GetButtons().Entries().size(), 3u);
      d.Click(kAsImage);
    });
    DragBand(s, band);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  const std::optional<ClipboardImage> picture = Clipboard::Image();
  ASSERT_TRUE(picture.has_value());

  // After the release the band waits unseen (its first phase is short: a busy machine may be past
  // it already), flashes and goes.
  auto* shown = dynamic_cast<Tools::Snapshot*>(s.tools->GetSelection());
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->IsTimerRunning());
  EXPECT_TRUE(shown->IsSecondPhase() || !shown->IsShown());
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return shown->IsSecondPhase(); }, std::chrono::seconds(5)));
  EXPECT_TRUE(shown->IsShown());
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return !shown->IsTimerRunning(); }, std::chrono::seconds(5)));
  EXPECT_FALSE(shown->IsShown());

  ASSERT_EQ(picture->width, 200);
  ASSERT_EQ(picture->height, bottom - top);
  // The gap is white (a pixel row beside each page's edge left out: it is shared).
  const int gapTop = static_cast<int>(std::ceil(first.bottom)) + 1 - top;
  const int gapBottom = static_cast<int>(std::floor(second.top)) - 1 - top;
  ASSERT_LT(gapTop, gapBottom);
  for (int y = gapTop; y < gapBottom; ++y)
    for (int x = 0; x < picture->width; x += 7)
      EXPECT_EQ(picture->pixels[static_cast<std::size_t>(y) * picture->width + x] & 0xFFFFFF, 0xFFFFFFu)
          << x << "," << y;
  // Each page's part is pdftoppm's at 192 dots per inch (200 % of 96) cut to the band.
  const int firstRows = static_cast<int>(std::floor(first.bottom)) - top - 1;
  const int firstX = left - static_cast<int>(std::lround(first.left));
  const int firstY = top - static_cast<int>(std::lround(first.top));
  const KeloTest::PageImage firstShown = Crop(*picture, 0, 0, 200, firstRows);
  const KeloTest::PageComparison firstMatch =
      KeloTest::ComparePages(Reference(pdf, 1, 192, firstX, firstY, 200, firstRows, scratch.Path()), firstShown);
  EXPECT_TRUE(firstMatch.Matches()) << firstMatch.Describe();
  const int secondTop = static_cast<int>(std::ceil(second.top)) + 1 - top;
  const int secondRows = picture->height - secondTop;
  const int secondX = left - static_cast<int>(std::lround(second.left));
  const int secondY = top + secondTop - static_cast<int>(std::lround(second.top));
  const KeloTest::PageComparison secondMatch =
      KeloTest::ComparePages(Reference(pdf, 2, 192, secondX, secondY, 200, secondRows, scratch.Path()),
                             Crop(*picture, 0, secondTop, 200, secondRows));
  EXPECT_TRUE(secondMatch.Matches()) << secondMatch.Describe();

  Clipboard::Clear();
}

TEST(SnapshotOracleTest, HiddenCommentsBandsBetweenPagesClicksAndThePdfAnswer) {
  KELO_REQUIRE_TOOL("pdfinfo");
  KeloTest::ScratchFolder scratch;
  const auto pdf = TwoPages(scratch.Path());
  ContentView s(pdf, 100);
  ASSERT_TRUE(s.loaded);
  s.view->SetLayout(View::PageManager::kContinuous);
  s.WaitRendered();
  const Math::Rectangle first = PageRect(s, 0);
  const Math::Rectangle second = PageRect(s, 1);
  ASSERT_LT(second.top, second.bottom);
  std::optional<ClipboardImage> made;
  s.tools->SetSnapshotToPdf([&made](const ClipboardImage& picture) { made = picture; });
  // A band over the square comment's middle of the second page (page space 150, 100).
  const Math::Point middle = s.view->PageToView(1, Math::Point(150, 100), true);
  const Band square{{static_cast<int>(middle.x) - 10, static_cast<int>(middle.y) - 10},
                    {static_cast<int>(middle.x) + 10, static_cast<int>(middle.y) + 10}};
  auto centre = [](const ClipboardImage& image) { return image.pixels[10 * image.width + 10] & 0xFFFFFF; };
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "comments hidden" : "comments shown");
    s.view->SetCommentsHidden(hidden);
    s.WaitRendered();
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog& d) { d.Click(kAsPdf); });
    made.reset();
    DragBand(s, square);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->width, 20);
    // Yellow from the comment, else the page's green.
    EXPECT_EQ(centre(*made), hidden ? 0x009900u : 0xFFFF00u) << std::hex << centre(*made);
  }
  s.view->SetCommentsHidden(false);

  // The PDF answer's picture as the first page of a new document.
  KeloTest::ScratchFolder other;
  ContentView fresh(ContentViewTest::WriteContentPdf(other.Path() / "new.pdf", ""));
  ASSERT_TRUE(fresh.loaded);
  ASSERT_TRUE(fresh.tools->FillWithPicture(*made));
  const auto saved = fresh.Save("snapshot.pdf");
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  const auto info = KeloTest::RunTool("pdfinfo", {saved.string()});
  EXPECT_NE(info.output.find("Pages:           1\n"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Page size:       15 x 15 pts"), std::string::npos) << info.output;

  // A band in the gap between the pages asks nothing; so does a click.
  const int gap = static_cast<int>((first.bottom + second.top) / 2);
  for (const Band& band :
       {Band{{static_cast<int>(first.left) + 20, gap - 1}, {static_cast<int>(first.left) + 60, gap + 1}},
        Band{{static_cast<int>(middle.x), static_cast<int>(middle.y)},
             {static_cast<int>(middle.x), static_cast<int>(middle.y)}}}) {
    KeloTest::ScriptedResponder responder;
    made.reset();
    DragBand(s, band);
    EXPECT_TRUE(responder.Seen().empty());
    EXPECT_FALSE(made.has_value());
  }
  auto* clicked = dynamic_cast<Tools::Snapshot*>(s.tools->GetSelection());
  ASSERT_NE(clicked, nullptr);
  EXPECT_FALSE(clicked->IsTimerRunning());
}

}  // namespace
}  // namespace snapshot_oracle_test

namespace snapshot_oracle_test {
namespace {

// The PDF answer over two pages in the continuous layout hands each page's part of the band in the
// page's own space, with the view's rotation; Cancel hands nothing.
TEST(SnapshotOracleTest, ThePdfAnswerGivesEachCoveredPageItsPartOfTheBand) {
  KeloTest::ScratchFolder scratch;
  const auto pdf = TwoPages(scratch.Path());
  struct Row {
    std::uint16_t rotation;
    int answer;
  };
  for (const Row& row : {Row{0, kAsPdf}, Row{90, kAsPdf}, Row{0, Message::Id::Cancel}}) {
    SCOPED_TRACE(std::to_string(row.rotation) + " " + std::to_string(row.answer));
    ContentView s(pdf, 100);
    ASSERT_TRUE(s.loaded);
    s.view->SetLayout(View::PageManager::kContinuous);
    s.view->SetRotation(row.rotation);
    s.WaitRendered();
    std::map<int, Math::Rectangle> handed;
    int rotation = -1;
    s.tools->SetSnapshotToAreas([&](const std::map<int, Math::Rectangle>& areas, int viewRotation) {
      handed = areas;
      rotation = viewRotation;
    });
    // From (50, 30) on the first page to (250, 170) on the second, in page space.
    const Math::Point from = s.view->PageToView(0, Math::Point(50, 30), true);
    const Math::Point to = s.view->PageToView(1, Math::Point(250, 170), true);
    const Band band{
        {static_cast<int>(std::lround(std::min(from.x, to.x))), static_cast<int>(std::lround(std::min(from.y, to.y)))},
        {static_cast<int>(std::lround(std::max(from.x, to.x))), static_cast<int>(std::lround(std::max(from.y, to.y)))}};
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&row](Platform::Ui::Dialog& d) { d.Click(row.answer); });
    DragBand(s, band);
    if (row.answer != kAsPdf) {
      EXPECT_TRUE(handed.empty());
      continue;
    }
    EXPECT_EQ(rotation, row.rotation);
    ASSERT_EQ(handed.size(), 2u);
    // Bottom-up page space, to a pixel: the first page from the band's corner to the page's
    // edge, the second from its edge to the band's other corner.
    auto bottomUp = [](Math::Rectangle r) {
      r.Normalize();
      return r;
    };
    const Math::Rectangle first = bottomUp(handed.at(0));
    const Math::Rectangle second = bottomUp(handed.at(1));
    const float pixel = 1.5f;
    if (row.rotation == 0) {
      EXPECT_NEAR(first.left, 50, pixel);
      EXPECT_NEAR(first.right, 250, pixel);
      EXPECT_NEAR(first.bottom, 0, pixel);
      EXPECT_NEAR(first.top, 30, pixel);
      EXPECT_NEAR(second.left, 50, pixel);
      EXPECT_NEAR(second.right, 250, pixel);
      EXPECT_NEAR(second.bottom, 170, pixel);
      EXPECT_NEAR(second.top, 200, pixel);
    } else {
      // Turned a quarter, each part still lies on its page.
      for (const Math::Rectangle& part : {first, second}) {
        EXPECT_GT(part.GetWidth(), 0);
        EXPECT_GT(part.GetHeight(), 0);
        EXPECT_TRUE(Math::Rectangle(0, 200, 300, 0).Contains(part));
      }
    }
  }
}

}  // namespace
}  // namespace snapshot_oracle_test
