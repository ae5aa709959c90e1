// Image data decoded into images: the colour space JPEG 2000 data settles on, the sizes refused
// before anything is allocated, and data that cannot be decoded.

#include "core/content/images/image_decoding.h"

#include <gtest/gtest.h>

#include "core/codecs/jpx/jpx_codec.h"
#include "core/content/color/color_space_device_cmyk.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/objects/model/pdf_objects.h"

namespace image_decoding_test {
namespace {

using namespace Core;
using Bytes = std::vector<std::uint8_t>;

// Reports the Indexed family and one component and nothing more, so a test can name an Indexed
// space without building a base space or a lookup table.
class OneIndex : public ColorSpace {
 public:
  std::int32_t GetFamily() const override { return ECSF_Indexed; }
  std::int32_t GetComponentCount() const override { return 1; }
};

// Results are compared by address, so JPXColorSpace has to return the very object expected: the
// shared instance of a device space, or the named object itself. An equal copy would fail.
TEST(ImageDecoding, JPEG2000DataSettlesTheColourSpace) {
  const std::shared_ptr<ColorSpace> rgb = ColorSpaceDeviceRgb::Instance();
  const std::shared_ptr<ColorSpace> indexed = std::make_shared<OneIndex>();
  struct Case {
    const char* name;
    int components;
    JPXColorModel model;
    std::shared_ptr<ColorSpace> named;
    // Not owned. The locals rgb and indexed outlive the table, while the entries taken from
    // Instance() rely on the instance staying alive after the temporary pointer is gone.
    const ColorSpace* expected;
  };
  const Case cases[] = {
      {"three components in DeviceRGB keep it", 3, JPXColorModel::RGB, rgb, rgb.get()},
      {"four components in DeviceRGB become CMYK", 4, JPXColorModel::Unknown, rgb,
       ColorSpaceDeviceCmyk::Instance().get()},
      {"one component in an Indexed space stays Indexed", 1, JPXColorModel::Gray, indexed, indexed.get()},
      {"grey data without a named space", 1, JPXColorModel::Gray, nullptr, ColorSpaceDeviceGray::Instance().get()},
      {"RGB data named grey", 3, JPXColorModel::RGB, ColorSpaceDeviceGray::Instance(), rgb.get()},
      {"two components fit nothing", 2, JPXColorModel::Unknown, rgb, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JPXImageInfo info;
    info.components = c.components;
    info.model = c.model;
    EXPECT_EQ(JPXColorSpace(info, c.named).get(), c.expected);
  }
}

// Filter 0 stands for unfiltered data. The state is set to Decrypted because these bytes never
// were encrypted and are to be read as they are.
std::shared_ptr<PDFObjectStream> InMemory(Bytes data, int filter) {
  auto stream = std::make_shared<PDFObjectStream>(std::move(data), filter);
  stream->SetState(StreamState::Decrypted);
  return stream;
}

TEST(ImageDecoding, StreamsDecodeIntoImagesOfTheirSize) {
  ImageParams gray;
  gray.width = 2;
  gray.height = 2;
  gray.bitsPerComponent = 8;
  gray.colorSpace = ColorSpaceDeviceGray::Instance();
  // An inverted range for the single grey component. The cases expect it to be carried on the
  // image while the samples stay 1, 2, 3, 4, so decoding must not apply it to the data.
  gray.decode = {{1, 0}};

  // Twelve bytes are 2 x 2 pixels of three components, although the parameters name a grey space:
  // the data has to win over the dictionary.
  const Bytes pixels = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
  auto jpx = EncodeJPX({2, 2, 3, pixels, 6}, 9, 0);
  ASSERT_TRUE(jpx.ok);
  ImageParams named = gray;
  named.bitsPerComponent = 1;  // the dictionary's size does not hold for JPEG 2000 samples

  ImageParams huge = gray;
  // Each side still fits an int, but the product is 2^60 samples of one byte each, so the size
  // must be refused and a null image returned.
  huge.width = 1 << 30;
  huge.height = 1 << 30;

  struct Case {
    const char* name;
    std::shared_ptr<PDFObjectStream> stream;
    ImageParams params;
    bool image;
    int bits, components;
    // Compared with the first bytes of the image, so it may not be longer than the image data.
    // Left empty, as for JPEG 2000, it checks no samples.
    Bytes leading;
    bool keepsDecode;
  };
  const Case cases[] = {
      {"plain samples", InMemory({1, 2, 3, 4}, 0), gray, true, 8, 1, {1, 2, 3, 4}, true},
      {"short data leaves zeros", InMemory({9}, 0), gray, true, 8, 1, {9, 0, 0, 0}, true},
      {"damaged DCT leaves zeros, not its bytes",
       InMemory({0xFF, 0xD8, 0xFF, 0x00}, FilterCode::DCT),
       gray,
       true,
       8,
       1,
       {0, 0, 0, 0},
       true},
      {"JPEG 2000 brings 8-bit RGB", InMemory(jpx.data, FilterCode::JPX), named, true, 8, 3, {}, false},
      {"a size that cannot be held", InMemory({1}, 0), huge, false, 0, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto image = DecodeImage(*c.stream, nullptr, c.params);
    ASSERT_EQ(image != nullptr, c.image);
    if (!image) continue;
    EXPECT_EQ(image->GetBitsPerComponent(), c.bits);
    EXPECT_EQ(image->GetComponentCount(), c.components);
    EXPECT_EQ(image->GetDecode().empty(), !c.keepsDecode);
    const Bytes leading(image->GetData(Image::kRead), image->GetData(Image::kRead) + c.leading.size());
    EXPECT_EQ(leading, c.leading);
  }
}

}  // namespace
}  // namespace image_decoding_test
