// Image XObjects drawn by their elements look as pdftoppm renders the same file: 1-bit and
// Indexed images, stencil masks (also with Decode [1 0]), a stencil Mask, a colour-key Mask, a
// soft mask, an interpolated image and JPEG 2000 data, at 72 and 150 dpi.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/codecs/jpx/jpx_codec.h"
#include "core/content/color/color_space.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject_image.h"
#include "core/document/document/document_services.h"
#include "core/document/document/repository.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/model/pdf_object_reference.h"
#include "testing/element_pages.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace image_render_oracle_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes two digits a byte, high nibble first, and closes with the ">" that ASCIIHexDecode takes
// as end of data: the bytes 0x1B, 0xE4 become "1BE4>".
std::string Hex(const Bytes& bytes) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out + ">";
}

// An image stream of hex data; `entries` go into its dictionary.
std::string ImageObject(const std::string& entries, const Bytes& data, const char* filter = "/AHx") {
  // /Length has to count the hex text with its closing ">", not the raw bytes: 8 bytes of samples
  // give 17. The newline before endstream lies outside that count.
  const std::string hex = Hex(data);
  return "<< /Type /XObject /Subtype /Image " + entries + " /Filter " + filter + " /Length " +
         std::to_string(hex.size()) + " >>\nstream\n" + hex + "\nendstream";
}

// Appends the pattern whole until there are enough bytes, then cuts the surplus. The pattern must
// hold at least one byte when `count` is positive, or the loop would not end.
Bytes Rows(int count, std::initializer_list<std::uint8_t> pattern) {
  Bytes out;
  while (static_cast<int>(out.size()) < count) out.insert(out.end(), pattern);
  out.resize(static_cast<std::size_t>(count));
  return out;
}

// RGB samples in which pixels 0, 3, 6 and so on have green and blue at 5, while red grows by 16 a
// pixel. Sixteen pixels keep red within a byte, the last being 15 * 16 = 240.
Bytes Colours(int pixels) {
  Bytes out;
  for (int i = 0; i < pixels; ++i) {
    out.push_back(static_cast<std::uint8_t>(i * 16));
    out.push_back(static_cast<std::uint8_t>(i % 3 == 0 ? 5 : 200));
    out.push_back(static_cast<std::uint8_t>(i % 3 == 0 ? 5 : 255 - i * 10));
  }
  return out;
}

// Objects 1 to 4 are the catalog, the page tree, the page and its content, so the order in which
// `bodies` is filled must agree with the references written into it.
constexpr int kFirstImage = 5;
constexpr int kImages = 10;
constexpr float kWidth = 240, kHeight = 120;

// Cell i of a 5 x 2 grid of 40-point squares.
Math::Matrix Cell(int i) {
  // The matrix takes the unit square of an image to its cell. Image 9 is in column 4 of the lower
  // row: 6 + 4 * 46 = 190 across and 74 - 56 = 18 up, which ends at 230 and 58, inside the 240 x
  // 120 page.
  return Math::Matrix(40, 0, 0, 40, 6 + static_cast<float>(i % 5) * 46, 74 - static_cast<float>(i / 5) * 56);
}

TEST(ImageRenderOracleTest, ImagesDrawAsPdftoppmRendersThem) {
  KELO_REQUIRE_TOOL("pdftoppm");
  Core::PDFCore::Initialize({}, "", L"");
  Bytes jpxPixels;
  for (int i = 0; i < 16 * 16; ++i) {
    jpxPixels.insert(jpxPixels.end(),
                     {static_cast<std::uint8_t>(i % 16 * 15), static_cast<std::uint8_t>(i / 16 * 15), 90});
  }
  const auto jpx = Core::EncodeJPX({16, 16, 3, jpxPixels, 48}, 9, 0);
  ASSERT_TRUE(jpx.ok) << jpx.error;

  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"};
  std::ostringstream resources, content;
  resources << "<< /XObject <<";
  for (int i = 0; i < kImages; ++i) {
    // Images 0 to 7 are objects 5 to 12, and images 8 and 9 are objects 14 and 15. The loop that
    // builds the elements repeats this sum and has to change with it.
    const int number = kFirstImage + i + (i >= 8 ? 1 : 0);  // object 13 is the soft mask
    resources << " /Im" << i << " " << number << " 0 R";
    // q and Q keep the matrix of one cell from multiplying into the next.
    content << "q " << Cell(i).ToString() << " cm /Im" << i << " Do Q\n";
  }
  resources << " >> >>";
  const std::string text = content.str();
  bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 240 120] /Resources " + resources.str() +
                   " /Contents 4 0 R >>");
  // The content already ends in a newline from its last "Do Q", so endstream follows directly and
  // the length stays exact.
  bodies.push_back("<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text + "endstream");
  // One byte is a row of eight 1-bit samples, so this gives blocks four samples wide and two rows
  // high. The shape has no symmetry between set and clear bits, so a wrong Decode shows.
  const Bytes checker = Rows(8, {0xF0, 0xF0, 0x0F, 0x0F});
  bodies.push_back(ImageObject("/Width 8 /Height 8 /BitsPerComponent 1 /ColorSpace /DeviceGray", checker));  // 5
  bodies.push_back(ImageObject("/Width 8 /Height 8 /BitsPerComponent 1 /ColorSpace /DeviceGray /Decode [1 0]",
                               checker));  // 6
  // Four 2-bit indices fill a byte: 0x1B is 0, 1, 2, 3, or red, green, blue, yellow, and 0xE4 is
  // the same row backwards.
  bodies.push_back(
      ImageObject("/Width 4 /Height 4 /BitsPerComponent 2 /ColorSpace [/Indexed /DeviceRGB 3 "
                  "<FF000000FF000000FFFFFF00>]",
                  Rows(4, {0x1B, 0xE4})));  // 7
  bodies.push_back(ImageObject("/Width 8 /Height 8 /ImageMask true", checker));  // 8
  bodies.push_back(ImageObject("/Width 8 /Height 8 /ImageMask true /Decode [1 0]", checker));  // 9
  // Object 8 is used twice, as image 3 and as the mask here. Its 8 x 8 samples cover the same unit
  // square as the 4 x 4 colours, so a colour sample spans four mask samples.
  bodies.push_back(ImageObject("/Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Mask 8 0 R",
                               Colours(16)));  // 10
  // A pixel is masked out when its three components all lie in 0 to 10. Pixel 0 is (0, 5, 5) and
  // goes; pixel 3 is (48, 5, 5) and stays because of its red.
  bodies.push_back(ImageObject("/Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Mask [0 10 0 10 0 10]",
                               Colours(16)));  // 11
  bodies.push_back(ImageObject("/Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceRGB /SMask 13 0 R",
                               Colours(16)));  // 12
  Bytes ramp;
  // Steps of 17 run from 0 to 15 * 17 = 255, so the soft mask goes from fully transparent to fully
  // opaque.
  for (int i = 0; i < 16; ++i) ramp.push_back(static_cast<std::uint8_t>(i * 17));
  bodies.push_back(ImageObject("/Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceGray", ramp));  // 13
  Bytes gray;
  for (int i = 0; i < 64; ++i) gray.push_back(static_cast<std::uint8_t>((i % 8) * 32 + (i / 8) * 2));
  bodies.push_back(ImageObject("/Width 8 /Height 8 /BitsPerComponent 8 /ColorSpace /DeviceGray /Interpolate true",
                               gray));  // 14
  bodies.push_back(ImageObject("/Width 16 /Height 16 /BitsPerComponent 8 /ColorSpace /DeviceRGB", jpx.data,
                               "[/AHx /JPXDecode]"));  // 15

  KeloTest::ScratchFolder folder;
  const auto pdf = folder / "images.pdf";
  KeloTest::WriteFile(pdf, KeloTest::BuildPdf(bodies));

  Core::DocumentServices services;
  services.resourceFactories[Core::ERK_ColorSpace] = Core::ColorSpace::Factory();
  services.resourceFactories[Core::ERK_XObject] = Core::XObjectImage::Factory();
  KeloTest::OpenDocument document(std::move(services));
  ASSERT_TRUE(document.Load(pdf));
  // Our side draws elements built by hand with the same cells, while pdftoppm reads the content
  // stream.
  Core::PageElementSequence root;
  for (int i = 0; i < kImages; ++i) {
    const Core::PDFObjectReference reference(kFirstImage + i + (i >= 8 ? 1 : 0), 0);
    auto xobject = document.GetRepository()->GetResource(Core::ERK_XObject, &reference);
    ASSERT_TRUE(xobject) << "image " << i;
    Core::GraphicsStateParams params;
    params.matrix = Cell(i);
    root.Append(std::make_unique<Core::RasterImage>("Im" + std::to_string(i),
                                                    std::dynamic_pointer_cast<Core::Resource>(xobject), params));
  }

  for (int dpi : {72, 150}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    const auto rendered = KeloTest::RunTool(
        "pdftoppm", {"-r", std::to_string(dpi), "-png", "-singlefile", pdf.string(), (folder / "ref").string()});
    // A failed run has to stop the test here: ref.png is written anew for the second resolution,
    // and the picture left from 72 dpi would otherwise be compared.
    ASSERT_TRUE(rendered.Succeeded()) << rendered;
    const auto ours = KeloTest::ToPageImage(KeloTest::DrawTree(root, kWidth, kHeight, dpi));
    const auto comparison = KeloTest::ComparePages(KeloTest::LoadPageImage(folder / "ref.png"), ours);
    EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  }
}

}  // namespace
}  // namespace image_render_oracle_test
