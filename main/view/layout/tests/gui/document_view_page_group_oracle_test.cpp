// The view paints a real page as a group put onto its sheet: a red square drawn with Screen on an
// empty page shows red, as pdftoppm draws it, not the white of the sheet.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/document/document/document_services.h"
#include "core/page/page/page.h"
#include "core/page/page/page_support.h"
#include "main/view/layout/page_info.h"
#include "main/view/pages/core_document_pages.h"
#include "main/view/tests/gui/view_fixture.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace document_view_page_group_oracle_test {
namespace {

std::string BlendPdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /ExtGState "
                "<< /S << /BM /Screen >> >> >> >>");
  pdf.AddStream(4, "", "q /S gs 1 0 0 rg 50 50 100 100 re f Q");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(DocumentViewPageGroupOracleTest, AScreenSquareOnAnEmptyPageShowsRedAsPdftoppmDrawsIt) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KeloTest::ScratchFolder folder;
  const auto pdf = folder / "blend.pdf";
  KeloTest::WriteFile(pdf, BlendPdf());
  Core::DocumentServices services;
  services.resourceFactories[Core::ERK_ExtGState] = Core::ExtGStateResource::Factory();
  Core::PageSupport::Install(services, {});
  KeloTest::OpenDocument document(std::move(services));
  ASSERT_TRUE(document.Load(pdf));
  auto pages = std::make_shared<View::CoreDocumentPages>(document);
  // The view lays the page out at the size the core draws it.
  const Math::Point size = pages->GetPageSize(0);
  ViewGuiTest::ViewSetup setup(1, size.x, size.y, false, pages);
  setup.Show(600, 400);
  // Painted: the renderer has drawn the page and a later paint has shown it.
  const auto& core = dynamic_cast<const Core::Page&>(*document.GetPage(0));
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return core.IsRendered(); }, std::chrono::seconds(20)));
  setup.view->Paint();
  const KeloTest::PageImage shown = KeloTest::Grab(setup.view->GetWindow());

  const auto placed = setup.view->GetPageManager().GetVisiblePage(0);
  ASSERT_NE(placed, nullptr);
  const Math::Rectangle rect = placed->GetPageRect();
  const int left = static_cast<int>(std::floor(std::min(rect.left, rect.right)));
  const int top = static_cast<int>(std::floor(std::min(rect.top, rect.bottom)));
  const int width = static_cast<int>(std::lround(rect.GetWidth()));
  const int height = static_cast<int>(std::lround(std::fabs(rect.GetHeight())));
  ASSERT_GT(width, 100);
  ASSERT_LE(left + width, shown.width);
  ASSERT_LE(top + height, shown.height);
  KeloTest::PageImage page;
  page.width = width;
  page.height = height;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      page.pixels.push_back(shown.pixels[static_cast<std::size_t>(y * shown.width + x)]);
  EXPECT_EQ(page.pixels[static_cast<std::size_t>(height / 2 * width + width / 2)] & 0xFFFFFF, 0xFF0000u);

  const auto reference = folder / "reference";
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-singlefile", "-png", "-scale-to-x", std::to_string(width), "-scale-to-y",
                                             std::to_string(height), pdf.string(), reference.string()})
                  .Succeeded());
  const auto comparison = KeloTest::ComparePages(KeloTest::LoadPageImage(reference.string() + ".png"), page);
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
}

}  // namespace
}  // namespace document_view_page_group_oracle_test
