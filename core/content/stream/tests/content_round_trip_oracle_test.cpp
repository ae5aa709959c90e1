// Content parsed into elements, drawn and written back: pdftoppm's rendering of the original
// content is the reference for the engine's drawing of the parsed tree and for the rewritten
// page, which must also pass qpdf --check.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/document/document/repository.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/element_pages.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace content_round_trip_oracle_test {
namespace {

// Side of the square page in points. It has to agree with the MediaBox written into the original
// below, or the drawings compared would differ in size.
constexpr float kPage = 100;

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct RoundTripCase {
  const char* name;
  const char* content;
};

// The cases are built so that a mistake shows in the picture. In clip_popped_by_Q the green square
// covers 0 to 20, outside the clip of 20 to 80, so it appears only if Q removes the clip. In
// nested_clips the red square ends up as 10 to 30, cut by the outer clip alone.
const RoundTripCase kCases[] = {
    {"fills_strokes_and_state", "q 0.2 0.4 0.8 rg 10 10 50 50 re f Q 2 w 1 0 0 RG 0 0 m 100 100 l S"},
    {"clip_popped_by_Q", "q 20 20 60 60 re W n 0 0 1 rg 0 0 100 100 re f Q 0 1 0 rg 0 0 20 20 re f"},
    {"rotated_even_odd_clip",
     "0.7071 0.7071 -0.7071 0.7071 50 10 cm 0 0 40 40 re 10 10 20 20 re W* n 1 0 0 rg -50 -50 200 200 re f"},
    {"dashes_caps_and_joins", "[6 3] 0 d 4 w 1 J 1 j 0 0.5 0 RG 10 10 m 90 50 l 10 90 l S"},
    {"nested_clips", "q 10 10 80 80 re W n q 30 30 60 60 re W n 0 0 1 rg 0 0 100 100 re f Q 1 0 0 rg 0 0 30 30 re f Q"},
    {"curves_closed_and_filled", "0.5 g 3 w 50 90 m 90 90 90 50 v 90 10 50 10 y 10 10 10 50 50 90 c h B"},
    {"marked_content_and_cmyk",
     "/Artifact BMC 0 0 0 1 k 5 5 30 30 re f EMC /P <</MCID 0>> BDC 0 1 1 0 K 4 w 60 60 m "
     "95 95 l S EMC"},
};

class ContentRoundTripOracleTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ContentRoundTripOracleTest, DrawsAndWritesLikeTheOriginal) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder scratch;
  const std::string content = GetParam().content;
  KeloTest::PdfBuilder builder;
  builder.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  builder.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  builder.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>");
  builder.AddStream(4, "", content);
  // Size is one more than the highest object number: objects 1 to 4 and the reserved entry 0 make
  // 5.
  builder.AddXrefSection("<< /Size 5 /Root 1 0 R >>");
  const auto original = scratch / "original.pdf";
  KeloTest::WriteFile(original, builder.Bytes());

  // None of the cases names a font, image or other resource, so a repository made with a null
  // argument is enough.
  auto store = std::make_shared<Repository>(nullptr);
  PageRepository resources(store);
  PageElementSequence page;
  ParseContentStream(page, PDFObjectStream(content), resources);

  const auto rewritten = scratch / "rewritten.pdf";
  const std::string written = KeloTest::WriteTreeAsPdf(page, kPage, kPage, rewritten);
  // Stops here on failure, since rendering a malformed file would only add misleading differences.
  ASSERT_TRUE(KeloTest::QpdfCheck(rewritten)) << written;

  // At 72 dpi a point is one pixel and the page is 100 pixels wide; at 150 it is about 208, so
  // edges fall between pixels.
  for (const int dpi : {72, 150}) {
    SCOPED_TRACE(dpi);
    auto render = [&](const std::filesystem::path& pdf, const std::string& name) {
      const auto prefix = scratch / (name + std::to_string(dpi));
      // With -singlefile pdftoppm adds no page number, so the output is exactly the prefix plus
      // ".png".
      const auto result = KeloTest::RunTool(
          "pdftoppm", {"-r", std::to_string(dpi), "-png", "-singlefile", pdf.string(), prefix.string()});
      EXPECT_TRUE(result.Succeeded()) << result;
      return KeloTest::LoadPageImage(prefix.string() + ".png");
    };
    const auto reference = render(original, "original");
    const auto drawn =
        KeloTest::ComparePages(reference, KeloTest::ToPageImage(KeloTest::DrawTree(page, kPage, kPage, dpi)));
    EXPECT_TRUE(drawn.Matches()) << drawn.Describe();
    const auto again = KeloTest::ComparePages(reference, render(rewritten, "rewritten"));
    // Both images come from pdftoppm here, so a tighter bound on rms applies than for the engine's
    // own drawing.
    EXPECT_TRUE(again.Matches() && again.rms <= 2) << again.Describe() << "\n" << written;
  }
}

INSTANTIATE_TEST_SUITE_P(Contents, ContentRoundTripOracleTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace content_round_trip_oracle_test
}  // namespace Core
