// Every image XObject of the sample files decodes to the pixels pdfimages writes: lossless
// images exactly, DCT within 1 per channel; soft masks through the image that holds them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "core/content/color/color_space.h"
#include "core/content/images/core_image.h"
#include "core/content/images/xobject_image.h"
#include "core/document/document/document_services.h"
#include "core/document/document/repository.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/model/pdf_object_reference.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace xobject_image_oracle_test {
namespace {

// Checks the image decoder against an independent tool by running pdfimages twice on one PDF: once
// to write PNG files, once to list what they came from. ListImages turns the listing into rows,
// and ExpectPixelsOfPdfimages pairs row i with PNG number i, loads the row's object through the
// repository and compares the two pictures channel by channel. The position in the rows is the
// only link between object and PNG, so both runs must number the images alike. The parameterised
// test feeds in stored samples, the other test a JPEG 2000 file built on the spot.
struct Listed {
  int number = 0;
  bool softMask = false;
  bool jpeg = false;
};

// The rows of `pdfimages -list`, in the order pdfimages numbers its files.
std::vector<Listed> ListImages(const std::filesystem::path& pdf) {
  const auto listed = KeloTest::RunTool("pdfimages", {"-list", pdf.string()});
  std::vector<Listed> rows;
  std::istringstream lines(listed.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string page, num, type, width, height, color, comp, bpc, enc, interp, object;
    // The dashed line under the headings is one long word and fails here; the heading line parses
    // but has "type" in the third column and falls to the next check.
    if (!(fields >> page >> num >> type >> width >> height >> color >> comp >> bpc >> enc >> interp >> object))
      continue;
    // A row dropped here moves later rows down by one against the PNG numbers, so pairing relies
    // on files that list only these two types.
    if (type != "image" && type != "smask") continue;
    rows.push_back({std::atoi(object.c_str()), type == "smask", enc == "jpeg"});
  }
  return rows;
}

class XObjectImageOracleTest : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { Core::PDFCore::Initialize({}, "", L""); }
};

// Every image of the file, decoded by its image XObject, against pdfimages -png.
void ExpectPixelsOfPdfimages(const std::filesystem::path& pdf) {
  KeloTest::ScratchFolder folder("kelo_pdfimages_");
  const auto made = KeloTest::RunTool("pdfimages", {"-png", pdf.string(), (folder / "img").string()});
  ASSERT_TRUE(made.Succeeded()) << made;
  const auto rows = ListImages(pdf);
  // Without rows the loop below would compare nothing and the test would pass.
  ASSERT_FALSE(rows.empty());

  Core::DocumentServices services;
  // Loading an image asks the repository for its colour space and its soft mask, so both factories
  // must be in place before the document opens.
  services.resourceFactories[Core::ERK_ColorSpace] = Core::ColorSpace::Factory();
  services.resourceFactories[Core::ERK_XObject] = Core::XObjectImage::Factory();
  KeloTest::OpenDocument document(std::move(services));
  ASSERT_TRUE(document.Load(pdf));
  auto repository = document.GetRepository();

  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "image " << i << " (object " << rows[i].number << ")");
    const Core::PDFObjectReference reference(rows[i].number, 0);
    auto xobject = repository->GetResourceAs<Core::XObjectImage>(Core::ERK_XObject, &reference);
    ASSERT_TRUE(xobject);
    // Loading only keeps a copy of the stream; the samples are decoded by the first GetImage.
    EXPECT_FALSE(xobject->IsDecoded()) << "decoded before it was needed";
    std::shared_ptr<Core::Image> image;
    if (rows[i].softMask) {
      // For an smask row the listed number is taken as that of the image holding the mask.
      auto soft = std::dynamic_pointer_cast<Core::XObjectImage>(xobject->GetSoftMask());
      ASSERT_TRUE(soft);
      image = soft->GetImage();
    } else {
      image = xobject->GetImage();
    }
    ASSERT_TRUE(image);
    char name[32];
    std::snprintf(name, sizeof name, "img-%03zu.png", i);
    const auto expected = KeloTest::LoadPageImage(folder / name);
    const auto actual = KeloTest::ToPageImage(Core::Image::ToBitmap(image));
    // The pixel loop indexes both pictures by the expected count, so the sizes must agree first.
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    const int tolerance = rows[i].jpeg ? 1 : 0;
    std::size_t off = 0;
    for (std::size_t p = 0; p < expected.pixels.size(); ++p) {
      // The three low bytes are compared and the top one ignored: 0x102030 against 0x112030
      // differs by 1 at shift 16, which passes for JPEG and counts once otherwise.
      for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((actual.pixels[p] >> shift) & 0xFF);
        const int e = static_cast<int>((expected.pixels[p] >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) ++off;
      }
    }
    EXPECT_EQ(off, 0u) << "channel values differing by more than " << tolerance;
    // Releasing the last use unloads the image, so a later row with the same object number again
    // starts undecoded.
    repository->ReleaseResource(xobject);
  }
}

TEST_P(XObjectImageOracleTest, ImagesDecodeToThePixelsOfPdfimages) {
  const auto pdf = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(pdf);
  KELO_REQUIRE_TOOL("pdfimages");
  ExpectPixelsOfPdfimages(pdf);
}

// No sample has JPEG 2000 data: img2pdf wraps a lossless JP2 file as it is.
TEST(JPXImageOracleTest, Img2pdfFileDecodesToThePixelsOfPdfimages) {
  // This test has no fixture to initialise the core for it.
  Core::PDFCore::Initialize({}, "", L"");
  KELO_REQUIRE_TOOL("pdfimages");
  KELO_REQUIRE_TOOL("img2pdf");
  KELO_REQUIRE_TOOL("opj_compress");
  KeloTest::ScratchFolder folder;
  std::string ppm = "P6\n40 30\n255\n";
  for (int i = 0; i < 40 * 30; ++i) {
    // Column, row and a mixed value keep each byte within 0 to 255: i = 41 is column 1, row 1 and
    // gives 6, 8, 237.
    ppm += static_cast<char>(i % 40 * 6);
    ppm += static_cast<char>(i / 40 * 8);
    ppm += static_cast<char>((i * 37) % 256);
  }
  KeloTest::WriteFile(folder / "in.ppm", ppm);
  const auto jp2 = KeloTest::RunTool(
      "opj_compress", {"-i", (folder / "in.ppm").string(), "-o", (folder / "in.jp2").string(), "-n", "3"});
  ASSERT_TRUE(jp2.Succeeded()) << jp2;
  const auto pdf = KeloTest::RunTool("img2pdf", {(folder / "in.jp2").string(), "-o", (folder / "jpx.pdf").string()});
  ASSERT_TRUE(pdf.Succeeded()) << pdf;
  ExpectPixelsOfPdfimages(folder / "jpx.pdf");
}

INSTANTIATE_TEST_SUITE_P(Samples, XObjectImageOracleTest,
                         ::testing::Values("fpdf-images-smask.pdf", "ccitt-pdftex-v14.pdf",
                                           "word-cid-truetype-hybrid.pdf"));

}  // namespace
}  // namespace xobject_image_oracle_test
