// An image file made the first page of a document, saved and judged by qpdf and poppler: the
// page has the image's physical size and the file holds the image whole, with its soft mask.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "core/content/images/core_image.h"
#include "core/content/xobjects/tests/xobject_test_pages.h"
#include "core/objects/write/save_context.h"
#include "graphics/bitmap.h"
#include "platform/wide_path.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace page_images_oracle_test {
namespace {

namespace fs = std::filesystem;

// A 960 x 480 PNG of a colour ramp with an alpha ramp, at the resolution given.
fs::path WritePng(const fs::path& path, float dpi) {
  // The same resolution is given for both axes, and it ends up in the PNG's metadata, so the page
  // size checked below depends on it and not only on the pixel count.
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(960, 480), Graphics::PixelFormat::ARGB32, dpi, dpi);
  std::vector<std::uint32_t> pixels(960 * 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 960; ++x) {
      // Dividing by the last index (479, 959) rather than by the size lets each ramp reach both
      // ends: alpha is 255 on row 0 and 255 - 479 * 255 / 479 = 0 on the last row.
      const std::uint32_t alpha = 255u - static_cast<std::uint32_t>(y * 255 / 479);
      pixels[static_cast<std::size_t>(y) * 960 + x] = (alpha << 24) |
                                                      (static_cast<std::uint32_t>(x * 255 / 959) << 16) |
                                                      (static_cast<std::uint32_t>(y * 255 / 479) << 8) | 0x40u;
    }
  }
  bitmap->CopyFromMemory(nullptr, pixels.data(), 960 * 4, 960 * 4);
  bitmap->SaveToFile(Platform::FromPath(path));
  return path;
}

TEST(PageImagesOracleTest, AnImageFillsTheFirstPageAtItsPhysicalSize) {
  KELO_REQUIRE_TOOL("pdfimages");
  KeloTest::ScratchFolder folder;
  // The blank page names no box of its own, so the boxes read back after the save cannot be left
  // over from it.
  KeloTest::WriteFile(folder.Path() / "blank.pdf", KeloTest::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>",
                                                                       "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                                       "<< /Type /Page /Parent 2 0 R >>"}));
  struct Case {
    float dpi;
    bool mask;
    const char* size;
  };
  // Points are pixels * 72 / dpi: 960 * 72 / 96 = 720 and 480 * 72 / 96 = 360, while 192 dpi
  // halves both. Only the second case passes a mask.
  for (const Case& c : {Case{96.0f, false, "720 x 360"}, Case{192.0f, true, "360 x 180"}}) {
    SCOPED_TRACE(c.dpi);
    const fs::path png = WritePng(folder.Path() / "ramp.png", c.dpi);
    // PNG's pHYs counts whole pixels per metre. 96 dpi is about 3779.5 of them and cannot be
    // stored exactly, hence the tolerance on the resolution below.
    const std::shared_ptr<Image> image = Image::LoadFromFile(png);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetWidth(), 960);
    // The resolution comes from the file's pHYs.
    EXPECT_NEAR(image->GetResolutionX(), c.dpi, 0.05);
    // The PNG has an alpha ramp in both cases. Without a mask passed in, that alpha must not turn
    // up in the saved file as a soft mask.
    const std::shared_ptr<Image> mask = c.mask ? Image::LoadAlphaFromFile(png) : nullptr;
    if (c.mask) {
      ASSERT_NE(mask, nullptr);
    }

    KeloTest::OpenDocument document(KeloTest::XObjectServices());
    ASSERT_TRUE(document.Load(folder.Path() / "blank.pdf"));
    document.FillFirstPageWithImage(image, mask);
    SaveContext context;
    const fs::path saved = folder.Path() / "image.pdf";
    ASSERT_EQ(document.SaveTo(saved, false, context), Document::kSaved) << document.GetLastSaveError();

    EXPECT_TRUE(KeloTest::QpdfCheck(saved));
    const auto info = KeloTest::RunTool("pdfinfo", {"-box", saved.string()});
    ASSERT_TRUE(info.Succeeded()) << info;
    EXPECT_TRUE(std::regex_search(info.output, std::regex(std::string("Page size:\\s+") + c.size + " pts")))
        << info.output;
    // Each box must start at 0 0. The inner replace turns "720 x 360" into a pattern for "720.00
    // 360.00", the two-decimal form that pdfinfo prints.
    for (const char* box : {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"}) {
      EXPECT_TRUE(std::regex_search(info.output,
                                    std::regex(std::string(box) + ":\\s+0\\.00\\s+0\\.00\\s+" +
                                               std::regex_replace(c.size, std::regex(" x "), "\\.00\\s+") + "\\.00")))
          << box << "\n"
          << info.output;
    }
    const auto images = KeloTest::RunTool("pdfimages", {"-list", saved.string()});
    ASSERT_TRUE(images.Succeeded()) << images;
    // The pixel size stays 960 x 480 at either page size, so the image is scaled by its placement
    // and not resampled.
    EXPECT_TRUE(std::regex_search(images.output, std::regex("\\s+image\\s+960\\s+480\\s+rgb"))) << images.output;
    // Compared with c.mask rather than just expected, so an smask line that should not be there
    // fails the first case.
    EXPECT_EQ(std::regex_search(images.output, std::regex("\\s+smask\\s+960\\s+480\\s+gray")), c.mask) << images.output;
  }
}

}  // namespace
}  // namespace page_images_oracle_test
}  // namespace Core
