// The image elements and image XObjects without outside tools: inline dictionaries read with
// their abbreviations and written back, raster images written as "Do", image dictionaries read
// with their defaults, and saving that keeps what the dictionary said.

#include <gtest/gtest.h>

#include <zlib.h>

#include "core/content/color/color_space.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/graphics_state_stack.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/core_image.h"
#include "core/content/images/inline_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject_image.h"
#include "core/content/resources/page_repository.h"
#include "core/document/document/document_services.h"
#include "core/document/document/repository.h"
#include "core/document/save/optimized_save_manager.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/element_pages.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace image_elements_test {
namespace {

using namespace Core;
using Bytes = std::vector<std::uint8_t>;

// These helpers return the base pointer type that a dictionary's Set takes over, which keeps the
// case tables short.
std::unique_ptr<PDFObject> Name(const char* name) { return std::make_unique<PDFObjectName>(name); }
std::unique_ptr<PDFObject> Int(int value) { return std::make_unique<PDFObjectInt>(value); }
// Stores reals even for whole values, which is why the stencil case below expects its Decode
// written back as [1.0 0.0] and not [1 0].
std::unique_ptr<PDFObject> Numbers(std::initializer_list<float> values) {
  auto array = std::make_unique<PDFObjectArray>();
  for (float v : values) array->Add(std::make_unique<PDFObjectReal>(v));
  return array;
}

std::string FlateImage() {
  Bytes samples(64 * 64 * 3);
  // The cast wraps: i = 109 gives 254, i = 110 gives 256 and is stored as 0. The pattern repeats
  // every 768 bytes (768 * 7 / 3 = 7 * 256), so Flate packs it very tightly. The case where a JPEG
  // comes out larger than the stored stream depends on that.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::uint8_t>(i * 7 / 3);
  // compressBound gives the worst-case size, so compress cannot run out of room. The variable
  // length goes in as the capacity and comes back as the bytes used, and only that many are put in
  // the stream.
  Bytes packed(compressBound(static_cast<uLong>(samples.size())));
  uLongf length = static_cast<uLongf>(packed.size());
  compress(packed.data(), &length, samples.data(), static_cast<uLong>(samples.size()));
  return "<< /Type /XObject /Subtype /Image /Width 64 /Height 64 /BitsPerComponent 8 /ColorSpace /DeviceRGB "
         "/Filter /FlateDecode /Length " +
         std::to_string(length) + " >>\nstream\n" + std::string(packed.begin(), packed.begin() + length) +
         "\nendstream";
}

// A 64 x 64 RGB gradient stored without a filter: every encoder makes it smaller.
std::string RawGradientImage() {
  std::string samples;
  // Red follows x and green follows y, at most 63 * 4 = 252, so nothing wraps; blue is constant.
  // The result is 64 * 64 * 3 = 12288 bytes.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) samples += {static_cast<char>(x * 4), static_cast<char>(y * 4), '\x80'};
  return "<< /Type /XObject /Subtype /Image /Width 64 /Height 64 /BitsPerComponent 8 /ColorSpace /DeviceRGB "
         "/Length " +
         std::to_string(samples.size()) + " >>\nstream\n" + samples + "\nendstream";
}

// Gives each test a one-page document in a scratch folder with five image objects, numbered 4 to
// 8, and a repository to load them through. Tests share no document, and a test can call Open()
// again to drop whatever its earlier steps loaded or changed.
class ImageElementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PDFCore::Initialize({}, "", L"");
    const auto path = scratch_ / "images.pdf";
    // Objects are numbered by their place in this list, starting at 1. Inserting one ahead of the
    // images would shift the numbers used by Image(), by the soft mask reference in object 6 and
    // by the case tables; new objects belong at the end.
    KeloTest::WriteFile(path, KeloTest::BuildPdf({
                                  "<< /Type /Catalog /Pages 2 0 R >>",
                                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                                  // 4: neither BitsPerComponent nor ColorSpace
                                  "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /Length 1 >>\nstream\n"
                                  "\x50\nendstream",
                                  // 5: intent, odd Decode, odd colour-key Mask, Matte
                                  "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 "
                                  "/ColorSpace /DeviceRGB /Intent /AbsoluteColorimetric /Decode [1 0 1 0 0.5] "
                                  "/Mask [10 20 30 40 50 60 70] /Matte [0.5 1] /Length 3 >>\nstream\nabc\nendstream",
                                  // 6: an image whose soft mask is itself
                                  "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 "
                                  "/ColorSpace /DeviceGray /SMask 6 0 R /Length 1 >>\nstream\nx\nendstream",
                                  // 7: a 64 x 64 RGB image, Flate-compressed
                                  FlateImage(),
                                  // 8: the same size unfiltered
                                  RawGradientImage(),
                              }));
    Open();
  }

  // Opens the fixture file anew: a fresh document with nothing loaded or saved yet.
  void Open() {
    // Released in the reverse order of creation, since page_ is built on store_ and store_ comes
    // from document_.
    page_.reset();
    store_.reset();
    document_.reset();
    DocumentServices services;
    // Registered before the services are moved into the document. They let the repository turn a
    // reference into a ColorSpace or an XObjectImage, which Image() relies on.
    services.resourceFactories[ERK_ColorSpace] = ColorSpace::Factory();
    services.resourceFactories[ERK_XObject] = XObjectImage::Factory();
    document_ = std::make_unique<KeloTest::OpenDocument>(std::move(services));
    ASSERT_TRUE(document_->Load(scratch_ / "images.pdf"));
    store_ = document_->GetRepository();
    page_ = std::make_shared<PageRepository>(store_);
  }

  // Returns null when the object cannot be read as an image, as for object 6. Within the fixture
  // this function hides the class of the same name, so tests write Core::Image where the type
  // stands alone; Image::kRead still works because lookup before :: ignores functions.
  std::shared_ptr<XObjectImage> Image(int number) {
    const PDFObjectReference reference(number, 0);
    return store_->GetResourceAs<XObjectImage>(ERK_XObject, &reference);
  }

  // Declared first and so destroyed last: the page, the store and the document are gone before the
  // folder object that holds their file.
  KeloTest::ScratchFolder scratch_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::shared_ptr<Repository> store_;
  std::shared_ptr<PageRepository> page_;
};

Bytes Inflate(const std::string& data) {
  // 65536 bytes is the most this can return. A larger result or damaged data makes uncompress
  // fail, and the empty return then differs from the samples a test expects.
  Bytes out(1 << 16);
  uLongf length = static_cast<uLongf>(out.size());
  if (uncompress(out.data(), &length, reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size())) !=
      Z_OK) {
    return {};
  }
  out.resize(length);
  return out;
}

// Each case goes both ways: the dictionary and data become an image whose samples are checked,
// then the element is written and its text is taken apart again. Whatever the input filter was,
// the output has to use short keys in a fixed order and Flate data that inflates to the same
// samples.
TEST_F(ImageElementsTest, InlineImagesReadTheirDictionaryAndWriteBackFlate) {
  struct Case {
    const char* name;
    std::function<void(PDFObjectDictionary&)> fill;
    std::string data;
    int bits;
    std::int32_t family;  // -1: an image mask
    Bytes samples;  // the decoded samples
    const char* written;  // the dictionary as written
  };
  const Case cases[] = {
      {"ASCIIHex grey, abbreviated",
       [](PDFObjectDictionary& d) {
         d.Set("W", Int(4));
         d.Set("H", Int(1));
         d.Set("CS", Name("G"));
         d.Set("BPC", Int(8));
         // In ASCIIHex data, spaces are skipped and > ends the data, so "00 40 80 FF>" gives four
         // bytes, one for each 8-bit sample of the 4 x 1 image.
         d.Set("F", Name("AHx"));
       },
       "00 40 80 FF>",
       8,
       ECSF_DeviceGray,
       {0x00, 0x40, 0x80, 0xFF},
       "BI\n/W 4/H 1/BPC 8/CS/G/F/Fl\nID\n"},
      {"no colour space and no BPC: 1-bit grey",
       [](PDFObjectDictionary& d) {
         // Eight samples of one bit fill exactly one byte, so 0xA5 is the whole image. The
         // defaults are spelled out on writing, as BPC 1 and CS G.
         d.Set("W", Int(8));
         d.Set("H", Int(1));
       },
       "\xA5",
       1,
       ECSF_DeviceGray,
       {0xA5},
       "BI\n/W 8/H 1/BPC 1/CS/G/F/Fl\nID\n"},
      {"stencil with Decode [1 0]",
       [](PDFObjectDictionary& d) {
         // Full key names are accepted beside the short ones, but the short ones are written back.
         d.Set("Width", Int(8));
         d.Set("Height", Int(1));
         d.Set("IM", std::make_unique<PDFObjectBool>(true));
         // The samples are expected to stay 0x0F: the inverted range travels as /D and is not
         // applied to the bits.
         d.Set("D", Numbers({1, 0}));
         // The expected text of this stencil has no /I, whereas the RGB case below keeps its /I
         // true.
         d.Set("I", std::make_unique<PDFObjectBool>(true));
       },
       "\x0F",
       1,
       -1,
       {0x0F},
       "BI\n/W 8/H 1/BPC 1/IM true/D[1.0 0.0]/F/Fl\nID\n"},
      {"RGB with a predictor in DP",
       [](PDFObjectDictionary& d) {
         d.Set("W", Int(2));
         d.Set("H", Int(1));
         d.Set("CS", Name("RGB"));
         d.Set("BPC", Int(8));
         d.Set("I", std::make_unique<PDFObjectBool>(true));
         d.Set("F", Name("AHx"));
         auto parms = std::make_unique<PDFObjectDictionary>();
         // If predictor 2 were applied with three colours, the second pixel 4, 5, 6 would have the
         // first added and become 5, 7, 9. The expected samples 1 to 6 show that it was not.
         parms->Set("Predictor", Int(2));
         parms->Set("Colors", Int(3));
         parms->Set("Columns", Int(2));
         // The TIFF predictor is not for ASCIIHex: a DP for a non-predicting filter is ignored.
         d.Set("DP", std::move(parms));
       },
       "010203 040506>",
       8,
       ECSF_DeviceRGB,
       {1, 2, 3, 4, 5, 6},
       "BI\n/W 2/H 1/BPC 8/CS/RGB/I true/F/Fl\nID\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PDFObjectDictionary dictionary;
    c.fill(dictionary);
    const Bytes data(c.data.begin(), c.data.end());
    GraphicsStateParams params;
    InlineImage element(dictionary, data, *page_, params, &document_->GetPDFFile());
    ASSERT_TRUE(element.GetImage()) << element.GetProblem();
    const auto image = element.GetImage();
    EXPECT_EQ(image->GetBitsPerComponent(), c.bits);
    if (c.family < 0) {
      EXPECT_TRUE(image->IsImageMask());
    } else {
      EXPECT_EQ(image->GetColorSpace()->GetFamily(), c.family);
    }
    EXPECT_EQ(Bytes(image->GetData(Image::kRead), image->GetData(Image::kRead) + image->GetDataSize()), c.samples);

    CMemory_Output_Buffer out;
    // A fresh stack, so the element is written against the initial graphics state.
    GraphicsStateStack written;
    element.Write(out, *page_, written, nullptr);
    const std::string text = out.GetString();
    // Whatever precedes BI, such as graphics state operators, is skipped; the comparison covers
    // the text from BI up to and including the ID line.
    const auto start = text.find("BI\n");
    ASSERT_NE(start, std::string::npos) << text;
    EXPECT_EQ(text.substr(start, std::string(c.written).size()), c.written);
    EXPECT_EQ(text.find("/DP"), std::string::npos);
    const auto id = text.find("\nID\n");
    // Compressed bytes may contain the same characters by chance, so the end is searched from the
    // back and the ID line from the front.
    const auto ei = text.rfind("\nEI\n");
    ASSERT_NE(ei, std::string::npos);
    // The + 4 steps over "\nID\n", leaving just the bytes between the two operators.
    EXPECT_EQ(Inflate(text.substr(id + 4, ei - id - 4)), c.samples);
  }
}

// With H missing the constructor still completes: it leaves GetImage() null and a message in
// GetProblem(), and Write then puts out no BI at all.
TEST_F(ImageElementsTest, InlineImagesWithoutSizeAreSkipped) {
  PDFObjectDictionary dictionary;
  dictionary.Set("W", Int(4));
  const Bytes data = {1, 2, 3, 4};
  InlineImage element(dictionary, data, *page_, GraphicsStateParams(), nullptr);
  EXPECT_FALSE(element.GetImage());
  EXPECT_FALSE(element.GetProblem().empty());
  CMemory_Output_Buffer out;
  GraphicsStateStack written;
  element.Write(out, *page_, written, nullptr);
  EXPECT_EQ(out.GetString().find("BI"), std::string::npos);
}

TEST_F(ImageElementsTest, RasterImagesWriteDoAndSetTheResolution) {
  auto xobject = Image(5);
  ASSERT_TRUE(xobject);
  GraphicsStateParams params;
  // Places the unit square at x 50 to 50.5 and y 600 to 600.25, which the resolution and hit tests
  // below follow from.
  params.matrix = Math::Matrix(0.5f, 0, 0, 0.25f, 50, 600);
  RasterImage element("Im0", xobject, params);
  CMemory_Output_Buffer out;
  GraphicsStateStack written;
  element.Write(out, *page_, written, nullptr);
  const std::string text = out.GetString();
  // The search stops at the slash and the next one starts at Do, so the resource name chosen in
  // between is not tested.
  EXPECT_NE(text.find("q\n0.5 0 0 0.25 50 600 cm\n/"), std::string::npos) << text;
  EXPECT_NE(text.find(" Do\nQ\n"), std::string::npos) << text;
  // Object 5 is one pixel each way. Half a point is 0.5 / 72 inch, so one pixel across it is 144
  // per inch; a quarter of a point in height gives 288.
  EXPECT_EQ(xobject->GetImage()->GetResolutionX(), 144.0f);
  EXPECT_EQ(xobject->GetImage()->GetResolutionY(), 288.0f);
  EXPECT_TRUE(element.HitTest(Math::Point(50.2f, 600.2f), nullptr));
  EXPECT_FALSE(element.HitTest(Math::Point(51, 600.2f), nullptr));

  // Without an XObject nothing may be written, not even the q and cm around it.
  RasterImage none("X", nullptr, params);
  CMemory_Output_Buffer nothing;
  none.Write(nothing, *page_, written, nullptr);
  EXPECT_TRUE(nothing.GetString().empty());
}

TEST_F(ImageElementsTest, ImageDictionariesReadTheirDefaults) {
  auto plain = Image(4);
  ASSERT_TRUE(plain);
  // Loading alone must not decode the samples, so this check has to come before GetImage() asks
  // for them.
  EXPECT_FALSE(plain->IsDecoded());
  const auto image = plain->GetImage();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->GetBitsPerComponent(), 1);
  EXPECT_EQ(image->GetColorSpace()->GetFamily(), ECSF_DeviceGray);
  // Two 1-bit samples take a whole byte per row, so the 2 x 2 image needs two bytes and the stream
  // holds one. Only the byte that exists is compared.
  EXPECT_EQ(image->GetData(Image::kRead)[0], 0x50);

  auto rich = Image(5);
  ASSERT_TRUE(rich);
  const auto richImage = rich->GetImage();
  EXPECT_EQ(richImage->GetRenderingIntent(), 3);
  // Values are read in pairs and a leftover is dropped: the five numbers of Decode give two ranges
  // and 0.5 is lost. In the same way the seven numbers of Mask give three colour keys, without the
  // 70.
  EXPECT_EQ(richImage->GetDecode(), (std::vector<Image::Range>{{1, 0}, {1, 0}}));
  EXPECT_EQ(rich->GetColorKey(), (Image::ColorKeys{{10, 20}, {30, 40}, {50, 60}}));
  // Matte keeps the two numbers it was given, although the colour space has three components.
  EXPECT_EQ(rich->GetMatte(), (std::vector<float>{0.5f, 1}));

  // Loading has to notice the loop and give up with null instead of following the soft mask for
  // ever.
  EXPECT_FALSE(Image(6)) << "an image whose soft mask is itself";
}

TEST_F(ImageElementsTest, SavingKeepsUnchangedImagesAndWritesChangedOnesOnce) {
  auto rich = Image(5);
  ASSERT_TRUE(rich);
  // Nothing has changed yet, so Save returns a reference to the stored object 5 and encodes
  // nothing new.
  auto kept = rich->Save(store_.get());
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->GetType(), EPOT_Reference);
  EXPECT_EQ(static_cast<const PDFObjectReference&>(*kept).GetNumber(), 5);

  // Its Decode has three full ranges, one of them fractional, so the values found after saving can
  // only come from the replacement and not from the two ranges read from object 5.
  auto replacement = std::make_shared<Core::Image>(63, 2, 8, rich->GetImage()->GetColorSpace(),
                                                   std::vector<Image::Range>{{1, 0}, {0.5f, 1}, {0, 1}});
  rich->SetImage(replacement);
  auto first = rich->Save(store_.get());
  ASSERT_TRUE(first);
  ASSERT_EQ(first->GetType(), EPOT_Reference);
  const auto number = static_cast<const PDFObjectReference&>(*first).GetNumber();
  // The changed image goes to a new object; object 5 keeps its number for the stored data.
  EXPECT_NE(number, 5);
  auto* stream =
      document_->GetPDFFile().LoadObjByRef(static_cast<const PDFObjectReference&>(*first))->ToStream(nullptr);
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->GetFilterKind(), FilterCode::Flate) << "63 samples wide: Flate";
  const auto decode = ReadRanges(stream->Get("Decode"), nullptr);
  EXPECT_EQ(decode, replacement->GetDecode()) << "Decode values survive re-encoding";
  // The replacement carries neither entry. Both belong to the XObject read from object 5 and have
  // to outlive SetImage.
  EXPECT_TRUE(stream->Get("Mask")) << "the colour key survives";
  EXPECT_TRUE(stream->Get("Matte"));
  // Saving again without a change must give back the same object number, not a second copy of the
  // stream.
  auto second = rich->Save(store_.get());
  ASSERT_TRUE(second);
  EXPECT_EQ(static_cast<const PDFObjectReference&>(*second).GetNumber(), number) << "encoded once";
}

// The process-wide optimised-save settings switched on for one test and back off after it.
class OptimisedSave {
 public:
  // The settings are copied before Enabled is touched, so the destructor can restore them whole.
  // This needs settings_ declared ahead of saved_, because members are initialised in the order of
  // declaration.
  OptimisedSave() : settings_(OptimizedSaveManager::Instance()), saved_(settings_.ImageSettings) {
    settings_.Active = true;
    settings_.ImageSettings.Enabled = true;
  }
  ~OptimisedSave() {
    settings_.ImageSettings = saved_;
    // Active goes to false and not to an earlier value, so two of these objects must not overlap.
    settings_.Active = false;
  }
  // Refers straight into the process-wide settings. Changes made through it end with this object,
  // since the destructor puts the whole ImageSettings back.
  ImageSettingsColor& Color() { return settings_.ImageSettings.Color; }

 private:
  OptimizedSaveManager& settings_;
  ImageOptimizeSettings saved_;
};

// A save writes a new stream when it changes the filter or the resolution to some gain, and
// otherwise returns the image's own reference. Object 7 is already Flate and packs tightly; object
// 8 is unfiltered, so encoding it pays off.
TEST_F(ImageElementsTest, OptimisedSavesChooseFilterAndResolution) {
  struct Case {
    const char* name;
    ImageSettingsNonMonochrome::CompressionType compression;
    ImageSettingsBase::DownsampleMethod method;
    // Downsampling needs a resolution above the second number and then aims for the first. At 300
    // with 150 and 225, the width becomes 64 * 150 / 300 = 32; at 200 nothing happens. A target of
    // 300 over a threshold of 225 is ignored even for an image at 600.
    std::uint32_t to, above;
    float resolution;
    int filter;  // of the stream written; 0: the image keeps its own reference
    int width;
    int object;
  };
  const Case cases[] = {
      {"compression 1 writes JPEG 2000", ImageSettingsNonMonochrome::CompressionJPEG2000,
       ImageSettingsBase::DownsampleOff, 150, 225, 300, FilterCode::JPX, 64, 8},
      {"compression 2 writes DCT", ImageSettingsNonMonochrome::CompressionJPEG, ImageSettingsBase::DownsampleOff, 150,
       225, 300, FilterCode::DCT, 64, 8},
      {"a JPEG larger than the stored Flate keeps the stored stream", ImageSettingsNonMonochrome::CompressionJPEG,
       ImageSettingsBase::DownsampleOff, 150, 225, 300, 0, 64, 7},
      {"keeping the filter leaves the image alone", ImageSettingsNonMonochrome::CompressionKeep,
       ImageSettingsBase::DownsampleOff, 150, 225, 300, 0, 64, 7},
      {"the same filter leaves the image alone", ImageSettingsNonMonochrome::CompressionZIP,
       ImageSettingsBase::DownsampleOff, 150, 225, 300, 0, 64, 7},
      {"bicubic to 150 dpi above 225", ImageSettingsNonMonochrome::CompressionKeep,
       ImageSettingsBase::DownsampleBicubic, 150, 225, 300, FilterCode::Flate, 32, 8},
      {"200 dpi is not above 225", ImageSettingsNonMonochrome::CompressionKeep, ImageSettingsBase::DownsampleBicubic,
       150, 225, 200, 0, 64, 7},
      {"a target above the threshold does nothing", ImageSettingsNonMonochrome::CompressionZIP,
       ImageSettingsBase::DownsampleBicubic, 300, 225, 600, 0, 64, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An image remembers what it was saved as and the resolution it was given, so each case starts
    // from a newly loaded document.
    Open();
    auto image = Image(c.object);
    ASSERT_TRUE(image);
    // No element draws the image here, so the resolution that placing it on a page would give is
    // set by hand.
    image->GetImage()->SetResolution(c.resolution, c.resolution);
    // Has to exist before the settings are adjusted and stay until Save has run; it goes at the
    // end of each round, so no case sees another's settings.
    OptimisedSave optimised;
    optimised.Color().Compression = c.compression;
    optimised.Color().Quality = QualityHigh;
    optimised.Color().DownsampleSettings.Downsamle = c.method;
    optimised.Color().DownsampleSettings.DownsamleTo = c.to;
    optimised.Color().DownsampleSettings.DownsampleAbove = c.above;
    auto saved = image->Save(store_.get());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->GetType(), EPOT_Reference);
    const auto& reference = static_cast<const PDFObjectReference&>(*saved);
    if (c.filter == 0) {
      EXPECT_EQ(reference.GetNumber(), c.object);
      // The picture in memory must not have been shrunk either, since the stored stream it belongs
      // to still has 64 columns.
      EXPECT_EQ(image->GetImage()->GetWidth(), 64) << "the image stays as stored";
    } else {
      EXPECT_NE(reference.GetNumber(), c.object);
      auto* stream = document_->GetPDFFile().LoadObjByRef(reference)->ToStream(nullptr);
      ASSERT_TRUE(stream);
      EXPECT_EQ(stream->GetFilterKind(), c.filter);
      EXPECT_EQ(stream->Get("Width")->ToNumber(nullptr)->AsInteger(), c.width);
    }
  }
}

TEST_F(ImageElementsTest, AnImageMadeInMemoryKeepsItsFileBytesOrItsFilter) {
  // Begins and ends with JPEG markers but holds no picture. Encoding real pixels would not produce
  // these bytes, so finding them in the stream shows they were passed through.
  const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 'k', 'e', 'p', 't', 0xFF, 0xD9};
  // What happens between handing over the file's bytes and saving: nothing, new pixels, or
  // optimised saving switched on.
  enum class Then { Nothing, Replaced, Optimised };
  struct Case {
    const char* name;
    int filterKind;  // given to the constructor
    bool keep;  // the file's bytes handed over
    Then then;
    int filter;  // of the stream written
    bool bytesKept;
  };
  const Case cases[] = {
      {"a lossless picture stays Flate", FilterCode::Flate, false, Then::Nothing, FilterCode::Flate, false},
      {"the file's bytes are written as they are", FilterCode::DCT, true, Then::Nothing, FilterCode::DCT, true},
      {"new pixels are encoded, not the old bytes", FilterCode::DCT, true, Then::Replaced, FilterCode::DCT, false},
      {"an optimised save chooses for itself", FilterCode::DCT, true, Then::Optimised, FilterCode::Flate, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto make = [] {
      auto image = std::make_shared<Core::Image>(64, 64, 8, ColorSpaceDeviceRgb::Instance());
      image->GetData(Core::Image::kWrite);
      return image;
    };
    auto xobject = std::make_shared<XObjectImage>(make(), c.filterKind);
    if (c.keep) xobject->KeepEncoded(jpeg, FilterCode::DCT);
    // Comes after KeepEncoded on purpose: new pixels must make the kept bytes void, while the DCT
    // filter given to the constructor still applies.
    if (c.then == Then::Replaced) xobject->SetImage(make());
    // Held by pointer so that only one case switches the settings on, and so that they last
    // through the Save below until the end of the round.
    std::unique_ptr<OptimisedSave> optimised;
    if (c.then == Then::Optimised) {
      optimised = std::make_unique<OptimisedSave>();
      optimised->Color().Compression = ImageSettingsNonMonochrome::CompressionZIP;
    }
    auto saved = xobject->Save(store_.get());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->GetType(), EPOT_Reference);
    auto* stream =
        document_->GetPDFFile().LoadObjByRef(static_cast<const PDFObjectReference&>(*saved))->ToStream(nullptr);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->GetFilterKind(), c.filter);
    // Compared with the flag instead of just being required, so bytes kept where they should have
    // been replaced fail as well.
    EXPECT_EQ(stream->GetBuffer() == jpeg, c.bytesKept);
    EXPECT_EQ(stream->Get("BitsPerComponent")->ToNumber(nullptr)->AsInteger(), 8);
  }
}

// One black pixel, grey because no colour space is given, is stretched over the whole 10 x 10
// page. Over white paper the result is 255 * (1 - alpha): 0 when opaque and about 127 at one half,
// with 2 levels allowed for rounding.
TEST_F(ImageElementsTest, InlineImagesDrawAtTheFillAlpha) {
  PDFObjectDictionary dictionary;
  dictionary.Set("W", Int(1));
  dictionary.Set("H", Int(1));
  dictionary.Set("BPC", Int(8));
  const Bytes black = {0};
  for (float alpha : {1.0f, 0.5f}) {
    SCOPED_TRACE(alpha);
    GraphicsStateParams params;
    params.matrix = Math::Matrix(10, 0, 0, 10, 0, 0);
    params.fillAlpha = alpha;
    PageElementSequence root;
    root.Append(std::make_unique<InlineImage>(dictionary, black, *page_, params, nullptr));
    const auto page = KeloTest::ToPageImage(KeloTest::DrawTree(root, 10, 10, 72));
    ASSERT_FALSE(page.pixels.empty());
    // With 10 x 10 pixels, index 50 is the first pixel of the row at index 5, which the image
    // covers. Red sits in bits 16 to 23.
    const int red = static_cast<int>((page.pixels[page.pixels.size() / 2] >> 16) & 0xFF);
    EXPECT_NEAR(red, 255 * (1 - alpha), 2);
  }
}

// Inline images that declare 66363 × 66363 samples with data that gives next to none: kept as read,
// drawn from a bitmap of about the size drawn (zero samples: black, a stencil painted in its
// fill), and written back with their own dictionary and data, byte for byte.
TEST_F(ImageElementsTest, HugeInlineImagesDrawAtTheSizeDrawnAndWriteBackAsRead) {
  const struct {
    const char* name;
    std::function<void(PDFObjectDictionary&)> fill;
    std::string data;
    const char* written;
  } cases[] = {
      {"stencil with data that is no JPEG",
       [](PDFObjectDictionary& d) {
         // 66363 x 66363 is 4,404,047,769 samples, just past 2^32, so the count does not fit 32
         // bits. Even at one bit per sample the stencil would take about 550 MB: 8296 bytes in
         // each of 66363 rows.
         d.Set("W", Int(66363));
         d.Set("H", Int(66363));
         d.Set("IM", std::make_unique<PDFObjectBool>(true));
         // Sixteen semicolons are no JPEG data, so no sample is recovered and all count as zero,
         // which a stencil without Decode paints in the fill colour, black here.
         d.Set("F", Name("DCT"));
       },
       std::string(16, ';'), "BI\n/F/DCT/H 66363/IM true/W 66363\nID\n"},
      {"grey samples that end after one",
       [](PDFObjectDictionary& d) {
         d.Set("W", Int(66363));
         d.Set("H", Int(66363));
         d.Set("CS", Name("G"));
         d.Set("BPC", Int(8));
         // "00>" supplies a single zero byte. The samples after it count as zero too, so the grey
         // image is black throughout.
         d.Set("F", Name("AHx"));
       },
       "00>", "BI\n/BPC 8/CS/G/F/AHx/H 66363/W 66363\nID\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PDFObjectDictionary dictionary;
    c.fill(dictionary);
    const Bytes data(c.data.begin(), c.data.end());
    GraphicsStateParams params;
    params.matrix = Math::Matrix(10, 0, 0, 10, 0, 0);
    auto element = std::make_unique<InlineImage>(dictionary, data, *page_, params, &document_->GetPDFFile());
    // Taken before the pointer is moved into the sequence. The element itself stays where it is on
    // the heap, so the reference is good for as long as root lives.
    InlineImage& image = *element;
    EXPECT_TRUE(image.IsKeptAsRead());
    PageElementSequence root;
    root.Append(std::move(element));
    const auto page = KeloTest::ToPageImage(KeloTest::DrawTree(root, 10, 10, 72));
    ASSERT_FALSE(page.pixels.empty());
    // The mask removes the top byte and compares colour alone.
    EXPECT_EQ(page.pixels[page.pixels.size() / 2] & 0xFFFFFFu, 0u);
    // Drawn into 10 × 10 pixels: the bitmap is less than twice that along each side.
    EXPECT_GT(image.GetDrawnBitmapPixels(), 0u);
    // At most 400 pixels against more than four billion declared, so drawing cannot have gone
    // through a full-size bitmap.
    EXPECT_LE(image.GetDrawnBitmapPixels(), 20u * 20u);
    // Checked again because drawing must not turn the element into a decoded image; the write
    // below depends on the original dictionary and data.
    EXPECT_TRUE(image.IsKeptAsRead());

    CMemory_Output_Buffer out;
    GraphicsStateStack written;
    image.Write(out, *page_, written, nullptr);
    const std::string text = out.GetString();
    const auto start = text.find("BI\n");
    ASSERT_NE(start, std::string::npos) << text;
    // The data is compared as it was given, with its own filter, unlike the smaller inline images
    // above, which are written as Flate. The keys come out in alphabetical order here, not in the
    // order used for re-encoded images.
    const std::string expected = c.written + c.data + "\nEI\n";
    EXPECT_EQ(text.substr(start, expected.size()), expected);
  }
}

}  // namespace
}  // namespace image_elements_test
