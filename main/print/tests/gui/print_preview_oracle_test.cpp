// The print dialog's preview, offscreen: the chosen page drawn on the sheet as poppler draws it,
// turned with a landscape sheet, and nothing for a range past the document's end; the rulers
// spanning the paper, the hatched blank paper, the page beyond the paper and the legend.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/page/rulers/rulers.h"
#include "main/print/print_dialog.h"
#include "main/print/tests/print_test_document.h"
#include "main/view/print/print_dialog_view.h"
#include "platform/child_process.h"
#include "platform/ui/scroll_view_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace print_preview_oracle_test {
namespace {

using D = Printing::PrintDialog;

using PrintTest::Open;

// The part of `image` under `rect`, rounded to whole pixels.
KeloTest::PageImage Crop(const KeloTest::PageImage& image, const Math::Rectangle& rect) {
  KeloTest::PageImage part;
  const int left = static_cast<int>(std::lround(rect.left)), top = static_cast<int>(std::lround(rect.top));
  part.width = static_cast<int>(std::lround(rect.right)) - left;
  part.height = static_cast<int>(std::lround(rect.bottom)) - top;
  for (int y = top; y < top + part.height; ++y)
    for (int x = left; x < left + part.width; ++x)
      part.pixels.push_back(image.pixels[static_cast<std::size_t>(y) * image.width + x]);
  return part;
}

// Without its outermost pixels, where the paper's border is drawn over a page as wide as the paper.
KeloTest::PageImage Inner(const KeloTest::PageImage& image) {
  return Crop(image,
              Math::Rectangle(1.0f, 1.0f, static_cast<float>(image.width - 1), static_cast<float>(image.height - 1)));
}

// A quarter turn clockwise.
KeloTest::PageImage TurnClockwise(const KeloTest::PageImage& image) {
  KeloTest::PageImage turned;
  turned.width = image.height;
  turned.height = image.width;
  turned.pixels.resize(image.pixels.size());
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      turned.pixels[static_cast<std::size_t>(x) * turned.width + (image.height - 1 - y)] =
          image.pixels[static_cast<std::size_t>(y) * image.width + x];
  return turned;
}

class PrintPreviewOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto made = Platform::RunProgram(
        "/usr/bin/python3",
        {KeloTest::SourcePath("main/print/tests/make_numbered_pages.py").string(), pdf.string(), "2"});
    ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";
    document = Open(pdf);
    ASSERT_EQ(document->GetPageCount(), 2);
  }

  // Page 2 as pdftoppm draws it at `width` by `height` pixels.
  KeloTest::PageImage Reference(int width, int height) {
    const auto png = scratch / "reference";
    const auto rendered = KeloTest::RunTool(
        "pdftoppm", {"-f", "2", "-l", "2", "-singlefile", "-png", "-scale-to-x", std::to_string(width), "-scale-to-y",
                     std::to_string(height), pdf.string(), png.string()});
    EXPECT_TRUE(rendered.Succeeded()) << rendered;
    return KeloTest::LoadPageImage(png.string() + ".png");
  }

  KeloTest::ScratchFolder scratch;
  std::filesystem::path pdf = scratch / "numbered.pdf";
  std::unique_ptr<KeloTest::OpenDocument> document;
};

TEST_F(PrintPreviewOracleTest, ThePreviewDrawsTheChosenPageAsItPrints) {
  D dialog({2, 0, document.get(), {}}, {});
  ASSERT_NE(dialog.Preview(), nullptr);
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    View::PrintDialogView& preview = *dialog.Preview();
    EXPECT_EQ(preview.ShownPage(), 0);
    d.Click(D::PagesId);
    d.SetItemText(D::PagesTextId, L"2");
    EXPECT_EQ(preview.ShownPage(), 1);
    EXPECT_EQ(d.ItemText(D::PageCounterId), L"\"2\" Page 1 of 1");

    // Portrait paper: the page stands, fitted and centred.
    KeloTest::PageImage shown = KeloTest::ToPageImage(preview.Picture());
    Math::Rectangle page = preview.PageRect();
    ASSERT_GT(page.bottom - page.top, page.right - page.left);
    KeloTest::PageImage drawn = Crop(shown, page);
    auto match = KeloTest::ComparePages(Inner(Reference(drawn.width, drawn.height)), Inner(drawn));
    EXPECT_TRUE(match.Matches()) << match.Describe();

    // Landscape paper: the page is turned to lie along it, its top edge to the right.
    d.ChooseItem(D::OrientationId, 1);
    shown = KeloTest::ToPageImage(preview.Picture());
    page = preview.PageRect();
    const Math::Rectangle paper = preview.PaperRect();
    ASSERT_GT(paper.right - paper.left, paper.bottom - paper.top);
    ASSERT_GT(page.right - page.left, page.bottom - page.top);
    drawn = Crop(shown, page);
    match = KeloTest::ComparePages(Inner(TurnClockwise(Reference(drawn.height, drawn.width))), Inner(drawn));
    EXPECT_TRUE(match.Matches()) << match.Describe();

    // Past the end: no page, and the counter says why.
    d.SetItemText(D::PagesTextId, L"3-");
    EXPECT_EQ(preview.ShownPage(), -1);
    EXPECT_EQ(d.ItemText(D::PageCounterId), L"Invalid page range");
    shown = KeloTest::ToPageImage(preview.Picture());
    EXPECT_EQ(preview.PageRect().right - preview.PageRect().left, 0);
    for (const std::uint32_t pixel : shown.pixels) ASSERT_EQ(pixel, View::PrintDialogView::kDeskColour & 0xFFFFFFu);
    d.Click(Platform::Ui::DialogResult::Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), Platform::Ui::DialogResult::Cancel);
}

// Within 2 per channel.
bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift <= 16; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) return false;
  }
  return true;
}

bool Dark(std::uint32_t rgb) { return ((rgb >> 16) & 0xFF) < 128 && ((rgb >> 8) & 0xFF) < 128 && (rgb & 0xFF) < 128; }

TEST_F(PrintPreviewOracleTest, RulersHatchAndLegendMarkThePaper) {
  D dialog({2, 0, document.get(), {}}, {});
  ASSERT_NE(dialog.Preview(), nullptr);
  constexpr int kA3 = 3, kA5 = 4;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    View::PrintDialogView& preview = *dialog.Preview();
    d.ChooseItem(D::ScalingId, Printing::PrintSettings::Scaling::None);

    // A Letter page on A3: the page is centred, the paper around it hatched under the green tint.
    d.ChooseItem(D::PaperId, kA3);
    KeloTest::PageImage shown = KeloTest::ToPageImage(preview.Picture());
    auto at = [&](int x, int y) { return shown.pixels[static_cast<std::size_t>(y) * shown.width + x] & 0xFFFFFFu; };
    const Math::Rectangle paper = preview.PaperRect();
    Math::Rectangle page = preview.PageRect();
    ASSERT_EQ(paper.left, Core::Rulers::kThickness);
    ASSERT_EQ(paper.top, Core::Rulers::kThickness);
    ASSERT_GT(page.top - paper.top, 10.0f);
    // Beside the paper the desk shows.
    ASSERT_LT(paper.right + 4, shown.width);
    EXPECT_EQ(at(shown.width - 2, shown.height / 2), View::PrintDialogView::kDeskColour & 0xFFFFFFu);

    // The rulers' arrows span the paper's width and height, and nothing is drawn past them.
    int firstX = shown.width, lastX = -1, firstY = shown.height, lastY = -1;
    for (int y = 0; y < Core::Rulers::kThickness; ++y)
      for (int x = Core::Rulers::kThickness; x < shown.width; ++x)
        if (Dark(at(x, y))) firstX = std::min(firstX, x), lastX = std::max(lastX, x);
    for (int x = 0; x < Core::Rulers::kThickness; ++x)
      for (int y = Core::Rulers::kThickness; y < shown.height; ++y)
        if (Dark(at(x, y))) firstY = std::min(firstY, y), lastY = std::max(lastY, y);
    EXPECT_NEAR(firstX, paper.left, 2);
    EXPECT_NEAR(lastX, paper.right, 2);
    EXPECT_NEAR(firstY, paper.top, 2);
    EXPECT_NEAR(lastY, paper.bottom, 2);

    // Around the page: a tint and diagonal hatch lines, both greener than grey, and nothing else
    // (the rulers' labels stay in their strips).
    const int left = static_cast<int>(paper.left) + 2, right = static_cast<int>(paper.right) - 2;
    const int top = static_cast<int>(paper.top) + 2, bottom = static_cast<int>(paper.bottom) - 2;
    const auto blank = [&](int x, int y) {
      return x >= left && x < right && y >= top && y < bottom &&
             !(x >= page.left - 2 && x < page.right + 2 && y >= page.top - 2 && y < page.bottom + 2);
    };
    std::map<std::uint32_t, int> colours;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (blank(x, y)) ++colours[at(x, y)];
    const std::uint32_t tint =
        std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    EXPECT_TRUE(Near(tint, D::OverWhite(View::PrintDialogView::kBlankArea))) << std::hex << tint;
    int hatched = 0, area = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        if (!blank(x, y)) continue;
        ++area;
        const std::uint32_t c = at(x, y);
        if (c == tint) continue;
        ++hatched;
        ASSERT_GT((c >> 8) & 0xFF, (c >> 16) & 0xFF) << std::hex << c << " at " << std::dec << x << "," << y;
        ASSERT_GT((c >> 16) & 0xFF, 0x80u) << std::hex << c << " at " << std::dec << x << "," << y;
        if (blank(x + 1, y - 1)) {
          ASSERT_EQ(at(x + 1, y - 1), c) << "a hatch line rises to the right at " << x << "," << y;
        }
      }
    EXPECT_GT(hatched, area / 16);
    EXPECT_LT(hatched, area / 4);

    // A Letter page on A5: its sides fall off the paper, tinted red, and no paper is left blank.
    d.ChooseItem(D::PaperId, kA5);
    shown = KeloTest::ToPageImage(preview.Picture());
    const Math::Rectangle small = preview.PaperRect();
    page = preview.PageRect();
    ASSERT_LT(page.left, small.left);
    ASSERT_GT(page.right, small.right + 4);
    const std::uint32_t outside =
        at(static_cast<int>(small.right) + 3, static_cast<int>((small.top + small.bottom) / 2));
    EXPECT_TRUE(Near(outside, D::OverWhite(View::PrintDialogView::kOutsidePaper))) << std::hex << outside;
    for (int y = static_cast<int>(small.top) + 1; y < static_cast<int>(small.bottom) - 1; ++y)
      for (int x = static_cast<int>(small.left) + 1; x < static_cast<int>(small.right) - 1; ++x)
        ASSERT_FALSE(Near(at(x, y), tint)) << x << "," << y;

    // The legend's swatches show the colours the preview drew, under the shade of their group box:
    // the box's own colour beside each swatch.
    const KeloTest::PageImage legend = KeloTest::Grab(d);
    const auto pixel = [&](int x, int y) {
      return legend.pixels[static_cast<std::size_t>(y) * legend.width + x] & 0xFFFFFFu;
    };
    const auto shaded = [](std::uint32_t colour, std::uint32_t shade) {
      std::uint32_t out = 0;
      for (int shift = 0; shift <= 16; shift += 8)
        out |= (((colour >> shift) & 0xFF) * ((shade >> shift) & 0xFF) / 0xFF) << shift;
      return out;
    };
    for (const auto& [label, colour] :
         {std::pair{D::BlankAreaLegendId, tint}, std::pair{D::OutsidePaperLegendId, outside},
          std::pair{D::PaperBorderLegendId, D::OverWhite(View::PrintDialogView::kPaperBorder)}}) {
      const Math::RECT text = d.ItemRect(label);
      const int x = text.left - D::LegendGap - D::LegendSwatchWidth / 2;
      const int y = (text.top + 1 + text.bottom - 2) / 2;
      const std::uint32_t shade = pixel(text.left - D::LegendGap - D::LegendSwatchWidth - 3, y);
      EXPECT_GE(shade & 0xFFu, 0xF0u) << std::hex << shade;
      EXPECT_TRUE(Near(pixel(x, y), shaded(colour, shade))) << label << ": " << std::hex << pixel(x, y);
      // The border is a line: the rows above it are the box's own colour.
      if (label == D::PaperBorderLegendId) {
        EXPECT_EQ(pixel(x, y - 2), shade);
      }
    }
    EXPECT_EQ(d.ItemText(D::LegendGroupId), L"Preview Legend");
    d.Click(Platform::Ui::DialogResult::Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), Platform::Ui::DialogResult::Cancel);
}

TEST_F(PrintPreviewOracleTest, ALineOrAPageOfScrollMovesOneSheet) {
  D dialog({2, 0, document.get(), {}}, {});
  ASSERT_NE(dialog.Preview(), nullptr);
  namespace Code = Platform::Ui::ScrollCode;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    View::PrintDialogView& preview = *dialog.Preview();
    struct Step {
      int code, position;
      int shown;  // 0-based page
    };
    // Reversed: the first sheet is page 2.
    d.Click(D::ReverseId);
    ASSERT_EQ(preview.ShownPage(), 1);
    for (const Step& step : {Step{Code::LineDown, 0, 0}, Step{Code::LineDown, 0, 0}, Step{Code::PageUp, 0, 1},
                             Step{Code::PageUp, 0, 1}, Step{Code::PageDown, 0, 0}, Step{Code::LineUp, 0, 1},
                             Step{Code::ThumbTrack, 1, 0}, Step{Code::ThumbTrack, 0, 1}}) {
      SCOPED_TRACE(testing::Message() << "code " << step.code << " at " << step.position);
      preview.OnScroll(Platform::Ui::ScrollBar::Vertical, step.code, step.position);
      EXPECT_EQ(preview.ShownPage(), step.shown);
      EXPECT_EQ(d.ItemText(D::PageCounterId), L"\"" + std::to_wstring(step.shown + 1) + L"\" Page " +
                                                  std::to_wstring(preview.ScrollPosition() + 1) + L" of 2");
    }
    d.Click(Platform::Ui::DialogResult::Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), Platform::Ui::DialogResult::Cancel);
}

}  // namespace
}  // namespace print_preview_oracle_test
