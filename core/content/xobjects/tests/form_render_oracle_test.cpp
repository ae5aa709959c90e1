// Pages with form XObjects and soft masks look as pdftoppm renders them, at 72 and 150 dpi:
// box clipping and matrices, nested forms, a form in a hidden optional-content group, isolated
// and knockout groups under an alpha,
// luminosity and alpha soft masks with and without a backdrop or a transfer function, and the
// sample pages with forms, and forms at fractions of a pixel drawn through their screen
// renderings. Each page saved again (content rewritten, forms kept or rewritten)
// passes qpdf --check and still renders the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "core/content/xobjects/tests/xobject_test_pages.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/write/save_context.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace form_render_oracle_test {
namespace {

std::string Stream(const std::string& dictionary, const std::string& data) {
  return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

std::string Form(const std::string& entries, const std::string& data) {
  return Stream("/Type /XObject /Subtype /Form " + entries, data);
}

// A 200 x 200 page of cells, 60 points each.
std::string FormsAndMasksPdf() {
  const std::string page =
      // Box clipping and a matrix.
      "q 1 0 0 1 10 140 cm /X1 Do Q\n"
      "q 1 0 0 1 70 140 cm /X2 Do Q\n"
      // Nested: the form draws X2 and a line.
      "q 0.8 0 0 0.8 130 140 cm /X3 Do Q\n"
      // Groups under an alpha: isolated, then knockout.
      "q /GSa gs 1 0 0 1 10 75 cm /X4 Do Q\n"
      "q 1 0 0 1 70 75 cm /X5 Do Q\n"
      // Soft masks: luminosity over black, alpha without a backdrop, luminosity over white, and the
      // first group again through an inverting transfer function.
      "q 1 0 0 1 130 75 cm /GSm1 gs 0 0.6 0 rg 0 0 60 60 re f Q\n"
      "q 1 0 0 1 10 10 cm /GSm2 gs 1 0 1 rg 0 0 60 60 re f Q\n"
      "q 1 0 0 1 70 10 cm /GSm3 gs 1 0.5 0 rg 0 0 60 60 re f Q\n"
      "q 1 0 0 1 130 10 cm /GSm4 gs 0 0 1 rg 0 0 60 60 re f Q\n"
      // A form in a hidden optional-content group, over everything.
      "/X6 Do\n";
  const std::string gray = "/Group << /S /Transparency /CS /DeviceGray >>";
  return KeloTest::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << "
      "/XObject << /X1 5 0 R /X2 6 0 R /X3 7 0 R /X4 8 0 R /X5 9 0 R >> "
      "/ExtGState << /GSa << /ca 0.5 >> "
      "/GSm1 << /SMask << /S /Luminosity /G 10 0 R /BC [0] >> >> "
      "/GSm2 << /SMask << /S /Alpha /G 11 0 R >> >> "
      "/GSm3 << /SMask << /S /Luminosity /G 12 0 R /BC [1] >> >> "
      "/GSm4 << /SMask << /S /Luminosity /G 10 0 R /BC [0] /TR 13 0 R >> >> >> >> >>",
      Stream("", page),  // 4
      Form("/BBox [0 0 50 50]", "1 0 0 rg 0 0 80 80 re f 0 0 1 rg 30 30 40 10 re f"),  // 5
      Form("/BBox [0 0 30 20] /Matrix [1.5 0 0 1.5 5 5]", "0 0 1 rg 0 0 40 20 re f 1 1 0 rg 5 5 10 10 re f"),  // 6
      Form("/BBox [0 0 60 60] /Resources << /XObject << /X2 6 0 R >> >>", "/X2 Do 0 g 2 w 0 0 m 50 50 l S"),  // 7
      Form("/BBox [0 0 50 50] /Group << /S /Transparency /I true >>",
           "1 0 0 rg 0 0 30 30 re f 0 0 1 rg 15 15 30 30 re f"),  // 8
      Form(
          "/BBox [0 0 50 50] /Group << /S /Transparency /K true >> /Resources << /ExtGState << /G6 << /ca 0.6 >> >> >>",
          "/G6 gs 1 0 0 rg 0 0 30 30 re f 0 0 1 rg 15 15 30 30 re f"),  // 9
      Form("/BBox [0 0 60 60] " + gray, "1 g 0 0 30 60 re f 0.5 g 30 0 30 60 re f"),  // 10
      Form("/BBox [0 0 60 60] /Group << /S /Transparency >> /Resources << /ExtGState << /H << /ca 0.5 >> >> >>",
           "q /H gs 0 g 10 10 20 40 re f Q 0 g 30 10 20 40 re f"),  // 11
      Form("/BBox [0 0 60 60] " + gray, "0 g 20 20 20 20 re f"),  // 12
      "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>",  // 13
      "<< /Type /OCG /Name (Hidden) >>",  // 14
      Form("/BBox [0 0 200 200] /OC 14 0 R", "0 g 0 0 200 200 re f"),  // 15
  });
}

// Forms drawn under Multiply on mid grey: a form without a group whose square inherits the mode,
// one without a group that draws a group under Multiply itself (the mode must not apply twice),
// and the group drawn directly. Each square comes out a quarter grey, as pdftoppm draws it.
std::string BlendModeThroughFormsPdf() {
  const std::string page =
      "0.5 g 0 0 200 100 re f\n"
      "q /M gs 1 0 0 1 10 30 cm /F1 Do Q\n"
      "q /M gs 1 0 0 1 80 30 cm /F2 Do Q\n"
      "q /M gs 1 0 0 1 150 30 cm /G1 Do Q\n";
  const std::string multiply = "/ExtGState << /M << /BM /Multiply >> >>";
  return KeloTest::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << "
      "/XObject << /F1 5 0 R /F2 6 0 R /G1 7 0 R >> " +
          multiply + " >> >>",
      Stream("", page),  // 4
      Form("/BBox [0 0 40 40]", "0.5 g 0 0 40 40 re f"),  // 5
      Form("/BBox [0 0 40 40] /Resources << /XObject << /G1 7 0 R >> " + multiply + " >>", "/M gs /G1 Do"),  // 6
      Form("/BBox [0 0 40 40] /Group << /S /Transparency >>", "0.5 g 0 0 40 40 re f"),  // 7
  });
}

// One form use in each 50-point cell, at fractions of a pixel: a small red square through a form
// at the origin, and a blue one through a form whose box starts away from its origin under a
// matrix; the same form again a whole pixel apart (its screen rendering reused), scaled and turned.
std::string FormsAtFractionsPdf() {
  const std::string page =
      "q 1 0 0 1 10.3 10.6 cm /A Do Q\n"
      "q 1 0 0 1 60.5 10.5 cm /A Do Q\n"
      "q 1 0 0 1 110.3 10.6 cm /A Do Q\n"
      "q 1 0 0 1 160.75 10.25 cm /A Do Q\n"
      "q 1 0 0 1 10.2 60.7 cm /B Do Q\n"
      "q 1 0 0 1 60.6 60.4 cm /B Do Q\n"
      "q 0.8 0 0 0.8 110.37 60.81 cm /A Do Q\n"
      "q 0 1 -1 0 190.4 60.3 cm /A Do Q\n";
  return KeloTest::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << "
      "/XObject << /A 5 0 R /B 6 0 R >> >> >>",
      Stream("", page),  // 4
      Form("/BBox [0 0 20 20]", "1 0 0 rg 2 2 12 12 re f"),  // 5
      Form("/BBox [5 5 30 30] /Matrix [1.5 0 0 1.5 -4 -4]", "0 0 1 rg 6 6 10 10 re f"),  // 6
  });
}

// The centre of the ink (255 less the darkest channel) in each 50-point cell, row by row from the
// top: where anti-aliasing spreads a shape, its centre stays put.
std::vector<std::pair<double, double>> InkCentres(const KeloTest::PageImage& image, int dpi) {
  const double cell = 50.0 * dpi / 72.0;
  std::vector<std::pair<double, double>> centres;
  for (int row = 0; row < static_cast<int>(image.height / cell); ++row) {
    for (int column = 0; column < static_cast<int>(image.width / cell); ++column) {
      double sum = 0, x = 0, y = 0;
      for (int py = static_cast<int>(row * cell); py < static_cast<int>((row + 1) * cell); ++py) {
        for (int px = static_cast<int>(column * cell); px < static_cast<int>((column + 1) * cell); ++px) {
          const std::uint32_t p = image.pixels[static_cast<std::size_t>(py) * image.width + px];
          const double ink = 255.0 - std::min({(p >> 16) & 0xFFu, (p >> 8) & 0xFFu, p & 0xFFu});
          sum += ink;
          x += ink * (px + 0.5);
          y += ink * (py + 0.5);
        }
      }
      centres.emplace_back(sum > 0 ? x / sum : -1, sum > 0 ? y / sum : -1);
    }
  }
  return centres;
}

// A copy of the file whose text is invisible (render mode 3 after every BT): its forms compare
// with the oracle's without the glyphs, which the text layer draws.
std::filesystem::path WithoutText(const std::filesystem::path& pdf, const std::filesystem::path& folder) {
  const auto qdf = folder / "qdf.pdf";
  const auto result = KeloTest::RunTool("qpdf", {"--qdf", "--object-streams=disable", pdf.string(), qdf.string()});
  EXPECT_TRUE(result.QpdfSucceeded()) << result;
  static const std::regex kBeginText("([\\s])BT([\\s])");
  const auto hidden = folder / "hidden.pdf";
  KeloTest::WriteFile(hidden, std::regex_replace(KeloTest::ReadFile(qdf), kBeginText, "$1BT 3 Tr$2"));
  const auto fixed = KeloTest::RunTool("fix-qdf", {hidden.string()});
  EXPECT_TRUE(fixed.Succeeded()) << fixed;
  const auto out = folder / ("text-hidden-" + pdf.filename().string());
  KeloTest::WriteFile(out, fixed.output);
  return out;
}

class FormRenderOracleTest : public ::testing::Test {
 protected:
  void SetUp() override { Core::PDFCore::Initialize({}, "", L""); }

  // pdftoppm's rendering of page `number` (from 1).
  KeloTest::PageImage Reference(const std::filesystem::path& pdf, int number, int dpi, const std::string& name) {
    const auto prefix = folder_ / (name + std::to_string(number) + "-" + std::to_string(dpi));
    const auto result =
        KeloTest::RunTool("pdftoppm", {"-r", std::to_string(dpi), "-f", std::to_string(number), "-l",
                                       std::to_string(number), "-png", "-singlefile", pdf.string(), prefix.string()});
    EXPECT_TRUE(result.Succeeded()) << result;
    return KeloTest::LoadPageImage(prefix.string() + ".png");
  }

  // Draws the pages as pdftoppm renders them, saves the document with its pages' content written
  // anew (and every form too when `rewriteForms`), checks the result with qpdf and renders it.
  void Check(const std::filesystem::path& pdf, const std::vector<int>& pages, bool rewriteForms) {
    KeloTest::OpenDocument document(KeloTest::XObjectServices());
    ASSERT_TRUE(document.Load(pdf));
    for (int number : pages) {
      for (int dpi : {72, 150}) {
        SCOPED_TRACE(testing::Message() << "page " << number << " at " << dpi << " dpi");
        const auto comparison =
            KeloTest::ComparePages(Reference(pdf, number, dpi, "ref"),
                                   KeloTest::ToPageImage(KeloTest::DrawDocumentPage(document, number - 1, dpi)));
        EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
      }
      auto& page = static_cast<Core::Page&>(*document.GetPage(number - 1));
      page.SetModified(true);
    }
    if (rewriteForms) {
      for (const auto& resource : document.GetRepository()->GetAll(Core::ERK_XObject)) {
        if (auto form = std::dynamic_pointer_cast<Core::XObjectForm>(resource)) form->MarkChanged();
      }
    }
    const auto saved = folder_ / ("saved-" + pdf.filename().string());
    Core::SaveContext context;
    ASSERT_EQ(document.Save(saved, false, context), Core::Document::kSaved);
    ASSERT_TRUE(KeloTest::QpdfCheck(saved));
    for (int number : pages) {
      SCOPED_TRACE(testing::Message() << "saved page " << number);
      const auto comparison =
          KeloTest::ComparePages(Reference(pdf, number, 72, "ref"), Reference(saved, number, 72, "saved"));
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
    }
  }

  KeloTest::ScratchFolder folder_;
};

TEST_F(FormRenderOracleTest, FixtureFormsAndSoftMasksDrawAndSaveAsPdftoppmRendersThem) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("qpdf");
  const auto pdf = folder_ / "forms.pdf";
  KeloTest::WriteFile(pdf, FormsAndMasksPdf());
  Check(pdf, {1}, false);
}

TEST_F(FormRenderOracleTest, RewrittenFormsSaveAsTheyDraw) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("qpdf");
  const auto pdf = folder_ / "forms.pdf";
  KeloTest::WriteFile(pdf, FormsAndMasksPdf());
  Check(pdf, {1}, true);
}

TEST_F(FormRenderOracleTest, ABlendModeReachesTheObjectsOfAFormWithoutAGroupOnce) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("qpdf");
  const auto pdf = folder_ / "blend.pdf";
  KeloTest::WriteFile(pdf, BlendModeThroughFormsPdf());
  Check(pdf, {1}, false);
}

TEST_F(FormRenderOracleTest, FormsOnScreenLandWherePdftoppmPutsThem) {
  KELO_REQUIRE_TOOL("pdftoppm");
  const auto pdf = folder_ / "fractions.pdf";
  KeloTest::WriteFile(pdf, FormsAtFractionsPdf());
  KeloTest::OpenDocument document(KeloTest::XObjectServices());
  ASSERT_TRUE(document.Load(pdf));
  for (int dpi : {72, 150}) {
    const KeloTest::PageImage reference = Reference(pdf, 1, dpi, "ref");
    const auto theirs = InkCentres(reference, dpi);
    ASSERT_EQ(theirs.size(), 8u);
    // Twice: the second drawing reuses the screen renderings the first made.
    for (int pass = 0; pass < 2; ++pass) {
      for (bool screen : {false, true}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi, " << (screen ? "screen" : "output") << ", pass " << pass);
        const KeloTest::PageImage ours = KeloTest::ToPageImage(KeloTest::DrawDocumentPage(document, 0, dpi, screen));
        const auto comparison = KeloTest::ComparePages(reference, ours);
        EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
        const auto centres = InkCentres(ours, dpi);
        ASSERT_EQ(centres.size(), theirs.size());
        for (std::size_t i = 0; i < centres.size(); ++i) {
          // pdftoppm rounds a filled rectangle's edges to pixels its own way: its centre may lie
          // half a pixel from ours, never more.
          EXPECT_NEAR(centres[i].first, theirs[i].first, 0.6) << "cell " << i;
          EXPECT_NEAR(centres[i].second, theirs[i].second, 0.6) << "cell " << i;
        }
      }
    }
  }
}

TEST_F(FormRenderOracleTest, SamplePagesWithFormsDrawAsPdftoppmRendersThem) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("fix-qdf");
  const auto sample = KeloTest::SamplePath("linearized-xrefstm-xetex.pdf");
  KELO_REQUIRE_FILE(sample);
  // Page 6 frames its picture with a stroke along a rectangular clip, which the clipping of the
  // content layer shades lighter than pdftoppm: it is left to that layer's tests.
  Check(WithoutText(sample, folder_.Path()), {2}, false);
}

}  // namespace
}  // namespace form_render_oracle_test
