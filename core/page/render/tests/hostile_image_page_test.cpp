// Pages holding an image whose declared width no decoder can hold, or one about 2^31 samples wide
// whose reduced decode used to index past its row: the page is drawn, the image refused or drawn
// from what its data gives, and the page's other content is there.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/page/render/tests/render_fixture.h"
#include "graphics/bitmap_render_target.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace hostile_image_page_test {
namespace {

constexpr int kPageSize = 200, kDpi = 72;
constexpr std::uint32_t kRed = 0xFF0000u;

std::string Deflated(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
           static_cast<uLong>(data.size()));
  out.resize(size);
  return out;
}

enum class Kind { kStencil, kGrey1, kGrey8, kSoftMask };

// A page with a red square in its lower left corner and, beside it, the image drawn 150 × 150
// points; for a soft mask, a small grey image under the huge mask.
std::string PagePdf(Kind kind, std::int64_t width, bool flate) {
  const std::string samples(64, '\x55');
  const std::string data = flate ? Deflated(samples) : samples;
  const std::string filter = flate ? " /Filter /FlateDecode" : "";
  const std::string huge = "/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height 128" + filter;
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
                "/Resources << /XObject << /Im 5 0 R >> >> >>");
  pdf.AddStream(4, "", "1 0 0 rg 0 0 30 30 re f q 150 0 0 150 40 40 cm /Im Do Q");
  switch (kind) {
    case Kind::kStencil: pdf.AddStream(5, huge + " /ImageMask true /BitsPerComponent 1", data); break;
    case Kind::kGrey1: pdf.AddStream(5, huge + " /ColorSpace /DeviceGray /BitsPerComponent 1", data); break;
    case Kind::kGrey8: pdf.AddStream(5, huge + " /ColorSpace /DeviceGray /BitsPerComponent 8", data); break;
    case Kind::kSoftMask:
      pdf.AddStream(5,
                    "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray "
                    "/BitsPerComponent 8 /SMask 6 0 R",
                    std::string(4, '\x80'));
      pdf.AddStream(6, huge + " /ColorSpace /DeviceGray /BitsPerComponent 8", data);
      break;
  }
  pdf.AddXrefSection("/Size " + std::to_string(kind == Kind::kSoftMask ? 7 : 6) + " /Root 1 0 R");
  return pdf.Bytes();
}

TEST(HostileImagePageTest, ImagesTooWideForAnyDecoderLeaveTheRestOfThePageDrawn) {
  const struct {
    const char* what;
    Kind kind;
  } kinds[] = {{"1-bit stencil mask", Kind::kStencil},
               {"1-bit grey", Kind::kGrey1},
               {"8-bit grey", Kind::kGrey8},
               {"8-bit grey soft mask", Kind::kSoftMask}};
  // 2^31 - 129 is the width whose last block centre passed INT32_MAX at a reduction to about 150
  // pixels; a width past INT32_MAX is read as INT32_MAX.
  const std::int64_t widths[] = {2147483519, std::int64_t{1} << 40};
  KeloTest::ScratchFolder folder;
  for (const auto& kind : kinds) {
    for (const std::int64_t width : widths) {
      for (const bool flate : {false, true}) {
        SCOPED_TRACE(testing::Message() << kind.what << ", width " << width << (flate ? ", Flate" : ", raw"));
        const auto path = folder / "hostile.pdf";
        KeloTest::WriteFile(path, PagePdf(kind.kind, width, flate));
        KeloTest::OpenDocument document(EngineServices());
        ASSERT_TRUE(document.Load(path));
        auto& page = static_cast<Page&>(*document.GetPage(0));
        page.Load();
        Graphics::BitmapRenderTarget screen(RenderTest::WhiteBitmap(1, kDpi), Graphics::RuntimeMode::Software);
        page.RenderNow(screen, RenderTest::ZoomForDpi(kDpi), 0.0f, Math::Rectangle(0.0f, 0.0f, 4000.0f, 4000.0f));
        ASSERT_TRUE(page.IsRendered());
        const KeloTest::PageImage pixels =
            KeloTest::ToPageImage(RenderTest::OnPaper(page.GetCurrentRendering().bitmap, kPageSize, kDpi));
        ASSERT_EQ(pixels.pixels.size(), static_cast<std::size_t>(kPageSize) * kPageSize);
        // The red square, 15 points from the bottom and the left.
        EXPECT_EQ(pixels.pixels[static_cast<std::size_t>(kPageSize - 15) * kPageSize + 15] & 0xFFFFFFu, kRed);
      }
    }
  }
}

// The fixtures are what they claim: sound files whose image poppler lists with its declared size
// and kind (it is not drawn here: poppler takes minutes and gigabytes over it).
TEST(HostileImagePageOracleTest, TheFixturesAreSoundFilesWithTheImagesTheyDeclare) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdfimages");
  const struct {
    Kind kind;
    const char* listed;  // pdfimages: type, width, height, colour, components, bits
  } cases[] = {{Kind::kStencil, "stencil 2147483519   128  -       1   1"},
               {Kind::kGrey1, "image   2147483519   128  gray    1   1"},
               {Kind::kGrey8, "image   2147483519   128  gray    1   8"},
               {Kind::kSoftMask, "smask   2147483519   128  gray    1   8"}};
  KeloTest::ScratchFolder folder;
  const auto path = folder / "hostile.pdf";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listed);
    KeloTest::WriteFile(path, PagePdf(c.kind, 2147483519, true));
    const KeloTest::ToolResult check = KeloTest::RunTool("qpdf", {"--check", path.string()});
    EXPECT_TRUE(check.Succeeded()) << check.output << check.errors;
    const KeloTest::ToolResult listed = KeloTest::RunTool("pdfimages", {"-list", path.string()});
    ASSERT_TRUE(listed.Succeeded()) << listed.errors;
    EXPECT_NE(listed.output.find(c.listed), std::string::npos) << listed.output;
  }
}

}  // namespace
}  // namespace hostile_image_page_test
}  // namespace Core
