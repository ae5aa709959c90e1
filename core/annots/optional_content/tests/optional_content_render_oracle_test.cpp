// Optional content as drawn: a page whose marked content, membership dictionary, form and image
// each hang on a group renders like mutool draw of the same file with the same groups shown and
// hidden, before and after a radio-button switch, and after that switch is saved with the image
// encoded anew.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/annots/optional_content/oc_config.h"
#include "core/annots/optional_content/oc_properties.h"
#include "core/annots/optional_content/ocg.h"
#include "core/content/images/xobject_image.h"
#include "core/content/xobjects/tests/xobject_test_pages.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/write/save_context.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace optional_content_render_oracle_test {
namespace {

std::string Stream(const std::string& dictionary, const std::string& data) {
  return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Groups A 5, B 6, E 7, D 8: B and D start off, E and D are a radio pair, E is locked.
// Drawn: A's marked content (red), B's (green, hidden), a membership whose visibility expression
// [/And A [/Not B]] shows it (black) while its group list and policy alone would hide it, a form on
// E (blue) and an image on D (hidden).
std::string LayeredPdf() {
  const std::string content =
      "/OC /pA BDC 1 0 0 rg 10 130 60 60 re f EMC\n"
      "/OC /pB BDC 0 1 0 rg 130 130 60 60 re f EMC\n"
      "/OC /pM BDC 0 g 70 70 60 60 re f EMC\n"
      "q 1 0 0 1 10 10 cm /X1 Do Q\n"
      "q 60 0 0 60 130 10 cm /Im1 Do Q\n";
  return KeloTest::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R /OCProperties 10 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << "
      "/Properties << /pA 5 0 R /pB 6 0 R /pM 9 0 R >> /XObject << /X1 12 0 R /Im1 13 0 R >> >> >>",
      Stream("", content),  // 4
      "<< /Type /OCG /Name (A) /Intent [/View /Design] >>",  // 5
      "<< /Type /OCG /Name (B) >>",  // 6
      "<< /Type /OCG /Name (E) >>",  // 7
      "<< /Type /OCG /Name (D) >>",  // 8
      "<< /Type /OCMD /OCGs [6 0 R] /P /AnyOn /VE [/And 5 0 R [/Not 6 0 R]] >>",  // 9
      "<< /OCGs [8 0 R 5 0 R 7 0 R 6 0 R] /D 11 0 R >>",  // 10
      "<< /Name (Default) /BaseState /ON /OFF [6 0 R 8 0 R] /RBGroups [[7 0 R 8 0 R]] /Locked [7 0 R] "
      "/Order [5 0 R [(Label) 6 0 R 7 0 R] 8 0 R] /Intent /View "
      "/AS [<< /Event /View /Category [/View] /OCGs [5 0 R] >>] >>",  // 11
      Stream("/Type /XObject /Subtype /Form /BBox [0 0 60 60] /OC 7 0 R", "0 0 1 rg 0 0 60 60 re f"),  // 12
      Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
             "/OC 8 0 R /Filter /ASCIIHexDecode",
             "FF8000 00C0C0\n800080 FFFF00>"),  // 13
  });
}

class OptionalContentRenderOracleTest : public ::testing::Test {
 protected:
  void SetUp() override { PDFCore::Initialize({}, "", L""); }

  // mutool's list of the groups (draw -Y): name -> its number there and "on" or "off".
  static std::map<std::string, std::pair<std::string, std::string>> MutoolLayers(const std::filesystem::path& pdf) {
    const auto result = KeloTest::RunTool("mutool", {"draw", "-Y", "-o", "/dev/null", pdf.string()});
    EXPECT_TRUE(result.Succeeded()) << result;
    static const std::regex kLine(R"(layer (\d+) \((on|off)\): (\S+))");
    std::map<std::string, std::pair<std::string, std::string>> layers;
    const std::string text = result.output + result.errors;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kLine); it != std::sregex_iterator(); ++it)
      layers[(*it)[3]] = {(*it)[1], (*it)[2]};
    return layers;
  }

  // mutool's rendering of the page with the groups named in `hide` and `show` switched so.
  KeloTest::PageImage Reference(const std::filesystem::path& pdf, int dpi, const std::vector<std::string>& hide,
                                const std::vector<std::string>& show) {
    const auto layers = MutoolLayers(pdf);
    const auto out = folder_ / ("reference-" + std::to_string(++references_) + ".png");
    std::vector<std::string> arguments = {"draw", "-q", "-r", std::to_string(dpi), "-o", out.string()};
    for (const auto& name : hide) arguments.insert(arguments.end(), {"-z", layers.at(name).first});
    for (const auto& name : show) arguments.insert(arguments.end(), {"-Z", layers.at(name).first});
    arguments.insert(arguments.end(), {pdf.string(), "1"});
    const auto result = KeloTest::RunTool("mutool", arguments);
    EXPECT_TRUE(result.Succeeded()) << result;
    return KeloTest::LoadPageImage(out);
  }

  void ExpectRendersLike(KeloTest::OpenDocument& document, const std::filesystem::path& source,
                         const std::vector<std::string>& hide, const std::vector<std::string>& show) {
    for (int dpi : {72, 150}) {
      SCOPED_TRACE(testing::Message() << "at " << dpi << " dpi");
      const auto comparison = KeloTest::ComparePages(
          Reference(source, dpi, hide, show), KeloTest::ToPageImage(KeloTest::DrawDocumentPage(document, 0, dpi)));
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
    }
  }

  static OCG& Group(OCProperties& properties, int number) {
    auto group = properties.FindOCG(PDFObjectReference(number, 0));
    EXPECT_TRUE(group) << number;
    return *group;
  }

  KeloTest::ScratchFolder folder_;
  int references_ = 0;
};

TEST_F(OptionalContentRenderOracleTest, GroupsFormsAndImagesRenderLikeMutoolBeforeAndAfterARadioSwitchAndSave) {
  KELO_REQUIRE_TOOL("mutool");
  KELO_REQUIRE_TOOL("qpdf");
  const auto source = folder_ / "layers.pdf";
  KeloTest::WriteFile(source, LayeredPdf());
  const auto saved = folder_ / "switched.pdf";
  {
    KeloTest::OpenDocument document(KeloTest::XObjectServices());
    ASSERT_TRUE(document.Load(source));
    auto properties = std::dynamic_pointer_cast<OCProperties>(document.GetOCProperties());
    ASSERT_TRUE(properties);
    {
      SCOPED_TRACE("as loaded");
      ExpectRendersLike(document, source, {}, {});
    }
    // D goes on; E, its radio partner, goes off with it: the image shows instead of the form.
    properties->GetDefaultConfig()->SetState(&Group(*properties, 8), true);
    {
      SCOPED_TRACE("switched");
      ExpectRendersLike(document, source, {"E"}, {"D"});
    }
    SaveContext context;
    ASSERT_EQ(document.Save(saved, false, context), Document::kSaved) << document.GetLastSaveError();
  }
  const auto check = KeloTest::RunTool("qpdf", {"--check", saved.string()});
  EXPECT_EQ(check.status, 0) << check;
  // mutool reads the saved states, and the groups in reference order.
  const auto layers = MutoolLayers(saved);
  using Layer = std::pair<std::string, std::string>;
  EXPECT_EQ(layers, (std::map<std::string, Layer>{
                        {"A", {"1", "on"}}, {"B", {"2", "off"}}, {"E", {"3", "off"}}, {"D", {"4", "on"}}}));

  KeloTest::OpenDocument reopened(KeloTest::XObjectServices());
  ASSERT_TRUE(reopened.Load(saved));
  {
    SCOPED_TRACE("saved");
    ExpectRendersLike(reopened, source, {"E"}, {"D"});
  }
  // Switched back, the rewritten image hides again.
  auto properties = std::dynamic_pointer_cast<OCProperties>(reopened.GetOCProperties());
  ASSERT_TRUE(properties);
  properties->GetDefaultConfig()->SetState(&Group(*properties, 7), true);
  {
    SCOPED_TRACE("saved and switched back");
    ExpectRendersLike(reopened, source, {}, {});
  }
  // An image encoded anew stays in its group.
  int images = 0;
  for (const auto& resource : reopened.GetRepository()->GetAll(ERK_XObject)) {
    auto image = std::dynamic_pointer_cast<XObjectImage>(resource);
    if (!image) continue;
    ++images;
    image->SetImage(image->GetImage());
    const auto written = image->Save(reopened.GetRepository().get());
    ASSERT_TRUE(written && written->GetType() == EPOT_Reference);
    const auto* stream =
        reopened.GetPDFFile().LoadObjByRef(static_cast<const PDFObjectReference&>(*written))->ToStream(nullptr);
    ASSERT_TRUE(stream);
    EXPECT_TRUE(stream->Get("Interpolate")) << "not encoded anew";
    EXPECT_TRUE(stream->Get("OC"));
  }
  EXPECT_EQ(images, 1);
}

}  // namespace
}  // namespace optional_content_render_oracle_test
}  // namespace Core
