// The print dialog's preview, offscreen: the chosen page drawn on the sheet as poppler draws it,
// turned with a landscape sheet, and nothing for a range past the document's end.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/content/color/color_space.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/xobjects/xobject_factory.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/page/page/page_support.h"
#include "main/print/print_dialog.h"
#include "main/view/print/print_dialog_view.h"
#include "platform/child_process.h"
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

std::unique_ptr<KeloTest::OpenDocument> Open(const std::filesystem::path& path) {
  Core::DocumentServices services;
  services.resourceFactories[Core::ERK_ColorSpace] = Core::ColorSpace::Factory();
  services.resourceFactories[Core::ERK_ExtGState] = Core::ExtGStateResource::Factory();
  services.resourceFactories[Core::ERK_XObject] = Core::MakeXObjectFactory();
  services.resourceFactories[Core::ERK_Font] =
      Core::FontRepository::MakeFactory(std::make_shared<Core::FontRepository>(Core::SimpleFontConstructors()));
  Core::PageSupport::Install(services, {});
  auto document = std::make_unique<KeloTest::OpenDocument>(std::move(services));
  document->Load(path);
  return document;
}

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
  D dialog({2, 0, document.get()}, {});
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

}  // namespace
}  // namespace print_preview_oracle_test
