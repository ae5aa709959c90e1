// Soft masks drawn as pdftoppm and mutool draw them, at 72 and 150 dpi: an image whose soft mask
// carries a Matte (the colours were stored premultiplied and are taken back before the mask
// applies), a luminosity mask whose group paints at half alpha over the default black backdrop,
// an alpha mask whose backdrop does not count, a luminosity mask whose backdrop lies outside its
// group's box, masks nested in the groups of masks (each level multiplies), and image soft masks
// of another size than their image, each smoothed by its own samples and Interpolate flag.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/content/xobjects/tests/xobject_test_pages.h"
#include "core/objects/base/pdf_core.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace soft_mask_render_oracle_test {
namespace {

std::string Stream(const std::string& dictionary, const std::string& data) {
  return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

std::string Form(const std::string& entries, const std::string& data) {
  return Stream("/Type /XObject /Subtype /Form " + entries, data);
}

// A one-page file of `size` points square: objects 1 to 4 are catalog, pages, page and content;
// `objects` follow from 5.
std::string OnePage(int size, const std::string& resources, const std::string& content,
                    const std::vector<std::string>& objects) {
  const std::string side = std::to_string(size);
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + side + " " + side +
                                         "] /Contents 4 0 R /Resources << " + resources + " >> >>",
                                     Stream("", content)};
  bodies.insert(bodies.end(), objects.begin(), objects.end());
  return KeloTest::BuildPdf(bodies);
}

// A light watermark disc, 64 x 64 samples: its colour premultiplied by its alpha against the
// matte (0..255 per channel), the alpha falling from 0.9 at the centre to 0 at the rim.
std::pair<std::string, std::string> Watermark(const int colour[3], const int matte[3]) {
  std::string samples, alphas;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const double r = std::hypot(x - 31.5, y - 31.5) / 32;
      const int alpha = r < 1 ? static_cast<int>(std::lround((1 - r) * 0.9 * 255)) : 0;
      alphas += static_cast<char>(alpha);
      for (int c = 0; c < 3; ++c) {
        samples += static_cast<char>(std::lround(matte[c] + alpha / 255.0 * (colour[c] - matte[c])));
      }
    }
  }
  return {samples, alphas};
}

// Two watermarks over a blue bar: one premultiplied against black, one against mid grey.
std::string MattePdf() {
  const int light[3] = {255, 217, 128}, black[3] = {0, 0, 0}, grey[3] = {128, 128, 128};
  const auto [onBlack, alphaBlack] = Watermark(light, black);
  const auto [onGrey, alphaGrey] = Watermark(light, grey);
  const std::string image =
      "/Type /XObject /Subtype /Image /Width 64 /Height 64 /ColorSpace /DeviceRGB "
      "/BitsPerComponent 8 /SMask ";
  const std::string mask =
      "/Type /XObject /Subtype /Image /Width 64 /Height 64 /ColorSpace /DeviceGray /BitsPerComponent 8 /Matte ";
  return OnePage(200, "/XObject << /A 5 0 R /B 7 0 R >>",
                 "0 0 1 rg 0 80 200 40 re f q 90 0 0 90 5 55 cm /A Do Q q 90 0 0 90 105 55 cm /B Do Q",
                 {Stream(image + "6 0 R", onBlack), Stream(mask + "[0 0 0]", alphaBlack),
                  Stream(image + "8 0 R", onGrey), Stream(mask + "[0.502 0.502 0.502]", alphaGrey)});
}

// Cells of 100 points: a luminosity mask without backdrop whose group paints white at half
// alpha (a fill and, apart from it, a stroke); an alpha mask with a white backdrop, which an alpha mask ignores; a
// luminosity mask over a white backdrop whose group's box covers a quarter of its cell; a mask
// whose group covers the page drawn under a clip that takes a sliver of it (the mask is made for
// the clip's pixels only, and nothing beyond them takes its edge).
std::string GroupAlphaAndBackdropPdf() {
  const std::string gray = "/Group << /S /Transparency /CS /DeviceGray >>";
  return OnePage(200,
                 "/ExtGState << /Half << /SMask << /S /Luminosity /G 5 0 R >> >> "
                 "/Alpha << /SMask << /S /Alpha /G 6 0 R /BC [1] >> >> "
                 "/Outside << /SMask << /S /Luminosity /G 7 0 R /BC [1] >> >> "
                 "/Clipped << /SMask << /S /Luminosity /G 8 0 R >> >> >>",
                 "q /Half gs 1 0 0 rg 10 110 80 80 re f Q\n"
                 "q /Alpha gs 0 0.5 0 rg 110 110 80 80 re f Q\n"
                 "q /Outside gs 0 0 1 rg 10 10 80 80 re f Q\n"
                 "q 120 20 30 60 re W n /Clipped gs 1 0 1 rg 100 0 100 100 re f Q\n",
                 {Form("/BBox [0 100 100 200] " + gray + " /Resources << /ExtGState << /H << /ca 0.5 /CA 0.5 >> >> >>",
                       "/H gs 1 g 20 130 60 40 re f 1 G 6 w 20 115 m 80 115 l S"),
                  Form("/BBox [100 100 200 200] " + gray, "0 g 130 130 40 40 re f"),
                  Form("/BBox [30 30 70 70] " + gray, "0 g 0 0 100 100 re f"),
                  Form("/BBox [0 0 200 200] " + gray, "1 g 0 0 135 200 re f 0.4 g 135 0 65 200 re f")});
}

// `depth` luminosity masks, each group painting 0.8 grey under the next mask: the red square
// under the first shows through at 0.8 to the power `depth`.
std::string NestedMasksPdf(int depth) {
  std::vector<std::string> groups;
  const std::string gray = "/BBox [0 0 200 200] /Group << /S /Transparency /CS /DeviceGray >>";
  for (int level = 1; level <= depth; ++level) {
    if (level == depth) {
      groups.push_back(Form(gray, "0.8 g 0 0 200 200 re f"));
    } else {
      groups.push_back(Form(gray + " /Resources << /ExtGState << /M << /SMask << /S /Luminosity /G " +
                                std::to_string(5 + level) + " 0 R >> >> >> >>",
                            "/M gs 0.8 g 0 0 200 200 re f"));
    }
  }
  return OnePage(200, "/ExtGState << /M << /SMask << /S /Luminosity /G 5 0 R >> >> >>",
                 "/M gs 1 0 0 rg 20 20 160 160 re f", groups);
}

// One image of `image` × `image` samples, drawn over the whole 200-point page, under a soft
// mask of `mask` × `mask` samples that is an 8 × 8 checkerboard. The image is red on its left
// half and blue on its right, so its own smoothing shows at the middle as well.
struct MaskedImage {
  int image = 0;
  int mask = 0;
  bool imageInterpolates = false;
  bool maskInterpolates = false;
};

std::string MaskedImagePdf(const MaskedImage& shape) {
  std::string samples, checker;
  for (int y = 0; y < shape.image; ++y) {
    for (int x = 0; x < shape.image; ++x) samples += x < shape.image / 2 ? "\xC8\x1E\x1E" : "\x1E\x1E\xC8";
  }
  for (int y = 0; y < shape.mask; ++y) {
    for (int x = 0; x < shape.mask; ++x)
      checker += static_cast<char>((x * 8 / shape.mask + y * 8 / shape.mask) % 2 ? 255 : 0);
  }
  auto entries = [](int side, const char* space, bool interpolate) {
    const std::string size = std::to_string(side);
    return "/Type /XObject /Subtype /Image /Width " + size + " /Height " + size + " /ColorSpace " + space +
           " /BitsPerComponent 8" + (interpolate ? " /Interpolate true" : "");
  };
  return OnePage(200, "/XObject << /Im 5 0 R >>", "q 200 0 0 200 0 0 cm /Im Do Q",
                 {Stream(entries(shape.image, "/DeviceRGB", shape.imageInterpolates) + " /SMask 6 0 R", samples),
                  Stream(entries(shape.mask, "/DeviceGray", shape.maskInterpolates), checker)});
}

class SoftMaskRenderOracleTest : public ::testing::Test {
 protected:
  void SetUp() override { Core::PDFCore::Initialize({}, "", L""); }

  KeloTest::PageImage Pdftoppm(const std::filesystem::path& pdf, int dpi) {
    const auto prefix = folder_ / ("pdftoppm-" + std::to_string(dpi));
    const auto result = KeloTest::RunTool(
        "pdftoppm", {"-r", std::to_string(dpi), "-png", "-singlefile", pdf.string(), prefix.string()});
    EXPECT_TRUE(result.Succeeded()) << result;
    return KeloTest::LoadPageImage(prefix.string() + ".png");
  }

  KeloTest::PageImage Mutool(const std::filesystem::path& pdf, int dpi) {
    const auto out = folder_ / ("mutool-" + std::to_string(dpi) + ".png");
    const auto result =
        KeloTest::RunTool("mutool", {"draw", "-q", "-r", std::to_string(dpi), "-o", out.string(), pdf.string(), "1"});
    EXPECT_TRUE(result.Succeeded()) << result;
    return KeloTest::LoadPageImage(out);
  }

  // The file's page drawn at 72 and 150 dpi matches both tools' renderings (or mutool's alone).
  void Check(const std::string& name, const std::string& bytes, bool withPdftoppm = true) {
    const auto pdf = folder_ / (name + ".pdf");
    KeloTest::WriteFile(pdf, bytes);
    KeloTest::OpenDocument document(KeloTest::XObjectServices());
    ASSERT_TRUE(document.Load(pdf));
    for (const int dpi : {72, 150}) {
      const auto ours = KeloTest::ToPageImage(KeloTest::DrawDocumentPage(document, 0, dpi));
      if (withPdftoppm) {
        const auto poppler = KeloTest::ComparePages(Pdftoppm(pdf, dpi), ours);
        EXPECT_TRUE(poppler.Matches()) << name << " at " << dpi << " dpi against pdftoppm: " << poppler.Describe();
      }
      const auto mupdf = KeloTest::ComparePages(Mutool(pdf, dpi), ours);
      EXPECT_TRUE(mupdf.Matches()) << name << " at " << dpi << " dpi against mutool: " << mupdf.Describe();
    }
  }

  KeloTest::ScratchFolder folder_;
};

TEST_F(SoftMaskRenderOracleTest, AMatteIsTakenOutOfTheImageBeforeItsMaskApplies) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("mutool");
  Check("matte", MattePdf());
}

TEST_F(SoftMaskRenderOracleTest, TheGroupsAlphaAndTheBackdropShapeTheMask) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("mutool");
  Check("group-alpha", GroupAlphaAndBackdropPdf());
}

TEST_F(SoftMaskRenderOracleTest, MasksNestedInMaskGroupsMultiply) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("mutool");
  for (int depth = 2; depth <= 10; ++depth) {
    SCOPED_TRACE(testing::Message() << "depth " << depth);
    Check("nested-" + std::to_string(depth), NestedMasksPdf(depth));
  }
}

// Smoothing is on for a bitmap drawn smaller than its samples or asking for it; a checkerboard
// magnified stays sharp under any image, and an image magnified stays sharp under any mask.
// pdftoppm leaves out the smoothing an image under a soft mask asks for, and draws a magnified
// mask that asks for it as its mean everywhere: where either flag is set, mutool alone judges.
TEST_F(SoftMaskRenderOracleTest, AnImagesSoftMaskSmoothsByItsOwnSamplesAndFlag) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("mutool");
  const MaskedImage shapes[] = {
      {400, 8, false, false},  // the image reduced, its mask magnified
      {8, 8, false, false},  // neither smoothed
      {16, 8, false, false},  // both magnified, by different factors
      {8, 400, false, false},  // the mask reduced, the image magnified
      {400, 400, false, false}, {8, 8, true, false},  // the image interpolated, its mask not
      {16, 8, true, false},     {400, 400, true, false}, {8, 8, false, true},  // the mask interpolated, the image not
  };
  for (const MaskedImage& shape : shapes) {
    const std::string name = "masked-" + std::to_string(shape.image) + (shape.imageInterpolates ? "i" : "") + "-" +
                             std::to_string(shape.mask) + (shape.maskInterpolates ? "i" : "");
    Check(name, MaskedImagePdf(shape), !shape.imageInterpolates && !shape.maskInterpolates);
  }
}

}  // namespace
}  // namespace soft_mask_render_oracle_test
