// Images shrunk by whole factors as their rows come in: block means in 8 bits from any sample
// size, block centres for samples that are no quantities, narrower blocks at the edges; and the
// shrunk decoding of each kind of data against the whole decoding shrunk afterwards.

#include "core/content/images/image_box_reducer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/codecs/dct/dct_encoder.h"
#include "core/codecs/jpx/jpx_codec.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/content/images/image_decoding.h"
#include "core/objects/model/pdf_objects.h"

namespace image_box_reducer_test {
namespace {

using namespace Core;
using Bytes = std::vector<std::uint8_t>;
using Method = ImageBoxReducer::Method;

// Feeds packed rows to a reducer from the top down and returns what it has gathered. A negative
// rowsGiven sends the full height; a smaller count imitates data that ends early.
Bytes Reduce(int width, int height, int components, int bits, int fx, int fy, Method method, const Bytes& packed,
             int rowsGiven = -1) {
  ImageBoxReducer reducer(width, height, components, bits, fx, fy, method);
  EXPECT_TRUE(reducer.IsValid());
  // The step between input rows is the reducer's own, so the inputs in the table must pad each row
  // to whole bytes, as the 5 four-bit samples in 3 bytes do.
  const std::size_t rowSize = reducer.GetInputRowSize();
  const int rows = rowsGiven < 0 ? height : rowsGiven;
  for (int y = 0; y < rows; ++y) reducer.AddRow(packed.data() + static_cast<std::size_t>(y) * rowSize);
  return reducer.Finish();
}

// Expected bytes are given whole, so that the packing of the output and the zeros of rows that
// never came are checked along with the values.
TEST(ImageBoxReducer, BlocksBecomeTheirMeansOrCentres) {
  struct Case {
    const char* name;
    int width, height, components, bits, fx, fy;
    Method method;
    Bytes input;
    int rowsGiven;
    Bytes expected;
  };
  // Worked values: 100, 101, 200 and 201 average 150.5, rounded to 151. A block cut off by the
  // edge is divided by the samples it has, so 90 and 91 give 91 and the lone corner stays 7. The
  // bits of 0xAC pair up as 10, 10, 11, 00, giving 128, 128, 255, 0. For indices, the samples 1 to
  // 5 in blocks of two keep the second of each block, 2 and 4, then the lone 5, still packed at 4
  // bits: 0x24, 0x50.
  const Case cases[] = {
      {"2 x 2 means of 8-bit grey",
       4,
       2,
       1,
       8,
       2,
       2,
       Method::kMean,
       {0, 10, 100, 101, 20, 30, 200, 201},
       -1,
       {15, 151}},
      {"narrower blocks at the right and bottom edges",
       3,
       3,
       1,
       8,
       2,
       2,
       Method::kMean,
       {10, 20, 90, 30, 40, 91, 50, 60, 7},
       -1,
       {25, 91, 55, 7}},
      {"1-bit samples average to 8 bits", 8, 1, 1, 1, 2, 1, Method::kMean, {0xAC}, -1, {128, 128, 255, 0}},
      {"16-bit samples average to their top byte, rounded",
       2,
       1,
       1,
       16,
       2,
       1,
       Method::kMean,
       {0xFF, 0xFF, 0, 0},
       -1,
       {128}},
      {"RGB components stay apart", 2, 1, 3, 8, 2, 1, Method::kMean, {0, 100, 255, 10, 50, 255}, -1, {5, 75, 255}},
      {"CMYK components stay apart, the last block narrower",
       3,
       1,
       4,
       8,
       2,
       1,
       Method::kMean,
       {0, 10, 20, 30, 2, 12, 22, 32, 100, 101, 102, 103},
       -1,
       {1, 11, 21, 31, 100, 101, 102, 103}},
      {"2-component blocks", 3, 1, 2, 8, 3, 1, Method::kMean, {0, 30, 3, 60, 6, 90}, -1, {3, 60}},
      {"4-bit indices keep the sample at each block's centre",
       5,
       1,
       1,
       4,
       2,
       1,
       Method::kCentre,
       {0x12, 0x34, 0x50},
       -1,
       {0x24, 0x50}},
      {"rows that never came are zero", 2, 4, 1, 8, 1, 2, Method::kMean, {9, 9, 9, 9}, 2, {9, 9, 0, 0}},
      {"blocks of one RGB sample are the samples, the rows that never came zero",
       2,
       3,
       3,
       8,
       1,
       1,
       Method::kMean,
       {1, 2, 3, 4, 5, 6, 250, 251, 252, 253, 254, 255},
       2,
       {1, 2, 3, 4, 5, 6, 250, 251, 252, 253, 254, 255, 0, 0, 0, 0, 0, 0}},
      {"blocks of one 8-bit index are the indices",
       3,
       2,
       1,
       8,
       1,
       1,
       Method::kCentre,
       {7, 8, 9, 10, 11, 12},
       -1,
       {7, 8, 9, 10, 11, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Reduce(c.width, c.height, c.components, c.bits, c.fx, c.fy, c.method, c.input, c.rowsGiven), c.expected);
  }
}

TEST(ImageBoxReducer, SizesThatCannotBeReducedAreRefused) {
  // No width, a 3-bit sample size and no components each make the reducer report itself invalid,
  // which a caller has to ask for before adding rows.
  EXPECT_FALSE(ImageBoxReducer(0, 5, 1, 8, 2, 2, Method::kMean).IsValid());
  EXPECT_FALSE(ImageBoxReducer(5, 5, 1, 3, 2, 2, Method::kMean).IsValid());
  EXPECT_FALSE(ImageBoxReducer(5, 5, 0, 8, 2, 2, Method::kMean).IsValid());
  // Factors below one count as one, so 0 and -4 leave the size at 7 x 5.
  const ImageBoxReducer one(7, 5, 3, 8, 0, -4, Method::kMean);
  EXPECT_EQ(one.GetOutputWidth(), 7);
  EXPECT_EQ(one.GetOutputHeight(), 5);
}

// A smooth RGB picture with a sharp edge, w × h.
Bytes Picture(int width, int height) {
  Bytes out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      out.push_back(static_cast<std::uint8_t>(x * 255 / width));
      out.push_back(static_cast<std::uint8_t>(y * 255 / height));
      // The jump in blue falls at column 48 of 96: a block boundary for factors 4 and 8, but
      // inside a block for factor 5. Red and green rise smoothly along x and y, so mixed-up axes
      // or components would show.
      out.push_back(x < width / 2 ? 30 : 220);
    }
  }
  return out;
}

// Wraps bytes as a stream that belongs to no file. The Decrypted state has the decoder take the
// bytes as they are; a stream left Raw cannot be read here, which a later test relies on. Filter 0
// means that the data has no filter.
std::shared_ptr<PDFObjectStream> InMemory(Bytes data, int filter) {
  auto stream = std::make_shared<PDFObjectStream>(std::move(data), filter);
  stream->SetState(StreamState::Decrypted);
  return stream;
}

// Rows behind PNG predictor bytes (None), deflated.
Bytes PredictedFlate(const Bytes& samples, std::size_t rowSize) {
  Bytes rows;
  // The samples must be a whole number of rows: the copy takes rowSize bytes at a time and would
  // run past the end on a shorter last row.
  for (std::size_t start = 0; start < samples.size(); start += rowSize) {
    // The byte in front of a row names its PNG filter. 0 means None, so the samples follow
    // unchanged.
    rows.push_back(0);
    rows.insert(rows.end(), samples.begin() + static_cast<std::ptrdiff_t>(start),
                samples.begin() + static_cast<std::ptrdiff_t>(start + rowSize));
  }
  // compressBound gives the largest size that deflating may need. compress then replaces it with
  // the size used, and the buffer is cut to that so that no stray bytes follow the data.
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  Bytes out(size);
  compress(out.data(), &size, rows.data(), static_cast<uLong>(rows.size()));
  out.resize(size);
  return out;
}

// Samples of the two images that differ by more than `tolerance`.
std::size_t CountDiffering(const Image& a, const Image& b, int tolerance) {
  EXPECT_EQ(a.GetWidth(), b.GetWidth());
  EXPECT_EQ(a.GetHeight(), b.GetHeight());
  // Images of unequal size cannot be compared sample by sample, and reading on would overrun the
  // smaller one. Counting all of the first image's bytes as different makes the caller's limit
  // fail.
  if (a.GetDataSize() != b.GetDataSize()) return a.GetDataSize();
  std::size_t differing = 0;
  // GetData is not a const method, so the const is cast away; the images are asked for in read
  // mode and not changed.
  const std::uint8_t* p = const_cast<Image&>(a).GetData(Image::kRead);
  const std::uint8_t* q = const_cast<Image&>(b).GetData(Image::kRead);
  for (std::size_t i = 0; i < a.GetDataSize(); ++i) differing += std::abs(p[i] - q[i]) > tolerance ? 1 : 0;
  return differing;
}

// Decodes the same picture in two ways, shrunk while decoding and whole with the shrinking
// afterwards, and compares the results. Lossless data must agree exactly, because both ways
// average the same samples.
TEST(ImageBoxReducer, ShrunkDecodingMatchesTheWholeDecodingShrunk) {
  constexpr int kWidth = 96, kHeight = 64;
  const Bytes pixels = Picture(kWidth, kHeight);
  ImageParams rgb;
  rgb.width = kWidth;
  rgb.height = kHeight;
  rgb.bitsPerComponent = 8;
  rgb.colorSpace = ColorSpaceDeviceRgb::Instance();

  auto flate = InMemory(PredictedFlate(pixels, kWidth * 3), FilterCode::Flate);
  auto parms = std::make_unique<PDFObjectDictionary>();
  // Predictor 15 reads the filter byte in front of each row. Colors and Columns must match the
  // picture, because they give the row length, 96 * 3 = 288 bytes after that byte; with other
  // values the rows would slide out of step.
  parms->Set("Predictor", std::make_unique<PDFObjectInt>(15));
  parms->Set("Colors", std::make_unique<PDFObjectInt>(3));
  parms->Set("Columns", std::make_unique<PDFObjectInt>(kWidth));
  flate->GetEntries().decodeParmsDict = std::move(parms);
  const auto dct = EncodeDCT({kWidth, kHeight, 3, pixels, kWidth * 3}, 4);
  // A failed encoding stops the test here, before it could be mistaken for a fault in the
  // decoding.
  ASSERT_TRUE(dct.ok);
  const auto jpx = EncodeJPX({kWidth, kHeight, 3, pixels, kWidth * 3}, 9, 0);
  ASSERT_TRUE(jpx.ok);

  struct Case {
    const char* name;
    std::shared_ptr<PDFObjectStream> stream;
    int fx, fy;
    // Lossy codecs shrink through their own transforms, which round differently; the wavelet's
    // low band also spreads a sharp edge over its neighbour (one column of one component here).
    int tolerance;
    // How many samples may exceed the tolerance. For JPEG 2000 that is 64 / 4 = 16, one in each
    // reduced row.
    std::size_t spread;
  };
  const Case cases[] = {
      {"Flate with a predictor, row by row", flate, 4, 3, 0, 0},
      {"samples without a filter", InMemory(pixels, 0), 5, 5, 0, 0},
      {"DCT through libjpeg's reduction", InMemory(dct.data, FilterCode::DCT), 8, 8, 12, 0},
      {"DCT reduced by 4, then by blocks", InMemory(dct.data, FilterCode::DCT), 4, 8, 12, 0},
      {"JPEG 2000 through its resolution levels", InMemory(jpx.data, FilterCode::JPX), 4, 4, 12, kHeight / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    const auto shrunk = DecodeImageReduced(*c.stream, nullptr, rgb, c.fx, c.fy, false, &problem);
    ASSERT_TRUE(shrunk);
    // The data is complete, so nothing may be reported.
    EXPECT_EQ(problem, "");
    EXPECT_EQ(shrunk->GetBitsPerComponent(), 8);
    // Sides are rounded up, so a partial block at the edge still gets a pixel: 96 columns by 5
    // give 20, and 64 rows by 3 give 22.
    EXPECT_EQ(shrunk->GetWidth(), (kWidth + c.fx - 1) / c.fx);
    EXPECT_EQ(shrunk->GetHeight(), (kHeight + c.fy - 1) / c.fy);
    // The reference: the full decoding put through the same block reduction.
    const auto whole = ReduceImage(DecodeImage(*c.stream, nullptr, rgb), c.fx, c.fy, false);
    ASSERT_TRUE(whole);
    EXPECT_LE(CountDiffering(*shrunk, *whole, c.tolerance), c.spread);
  }
}

// Damaged data must still give an image of the reduced size, together with a message that says
// what was wrong.
TEST(ImageBoxReducer, DamagedDataIsToldAndDecodedAsFarAsItGoes) {
  ImageParams gray;
  gray.width = 16;
  gray.height = 16;
  gray.bitsPerComponent = 8;
  gray.colorSpace = ColorSpaceDeviceGray::Instance();
  Bytes cut = PredictedFlate(Bytes(16 * 16, 200), 16);
  cut.resize(cut.size() / 2);
  struct Case {
    const char* name;
    std::shared_ptr<PDFObjectStream> stream;
    const char* told;
  };
  // The last case holds 16 * 5 bytes, five whole rows of the sixteen, and the message is expected
  // to give both counts.
  const Case cases[] = {
      {"no zlib data", InMemory(Bytes(40, 'x'), FilterCode::Flate), "FlateDecode"},
      {"no JPEG", InMemory(Bytes(40, 'x'), FilterCode::DCT), "DCTDecode"},
      {"too few samples", InMemory(Bytes(16 * 5, 7), 0), "ends after 5 of its 16 rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    const auto image = DecodeImageReduced(*c.stream, nullptr, gray, 4, 4, false, &problem);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 4);
    // Looks for a part of the message, so that the wording around it may change.
    EXPECT_NE(problem.find(c.told), std::string::npos) << problem;
  }
}

// Data declaring far more samples than it holds: whatever fails or ends early stands in at the
// reduced size, with the samples that came, and is never held at the declared size (4.4 G samples
// here; the RGB one could not even be held whole).
TEST(ImageBoxReducer, DataThatFailsOrEndsEarlyStandsInAtTheReducedSize) {
  // The reduced side is (66363 + 499) / 500 = 133, rounded up, so what is held for the result is
  // some 133 x 133 pixels.
  constexpr int kHuge = 66363, kFactor = 500, kReduced = (kHuge + kFactor - 1) / kFactor;
  ImageParams bilevel;  // as a dictionary without BitsPerComponent reads
  bilevel.width = kHuge;
  bilevel.height = kHuge;
  bilevel.colorSpace = ColorSpaceDeviceGray::Instance();
  ImageParams rgb = bilevel;
  rgb.bitsPerComponent = 8;
  rgb.colorSpace = ColorSpaceDeviceRgb::Instance();
  // A stencil has no colour space; its samples are paint or no paint, one bit each.
  ImageParams mask = bilevel;
  mask.colorSpace = nullptr;
  mask.imageMask = true;
  // Two whole rows of white samples for the data that ends early.
  Bytes twoRows;
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < kHuge; x += 128) {
      // A run covers at most 128 bytes, the most that one length byte can express. 66363 leaves 59
      // for the last round.
      const int run = std::min(128, kHuge - x);
      // A length byte n above 128 repeats the next byte 257 - n times: 129 stands for 128 copies,
      // and 198 for the last 59. A remainder of one would give 256, which does not fit in a byte,
      // so take care when changing kHuge.
      twoRows.push_back(static_cast<std::uint8_t>(257 - run));  // run of 3 * run bytes of 255
      twoRows.push_back(255);
      twoRows.push_back(static_cast<std::uint8_t>(257 - run));
      twoRows.push_back(255);
      twoRows.push_back(static_cast<std::uint8_t>(257 - run));
      twoRows.push_back(255);
    }
  }
  twoRows.push_back(128);  // the end of the data
  auto unreadable = InMemory(Bytes(40, 'x'), 0);
  unreadable->SetState(StreamState::Raw);  // encrypted bytes and no file to decrypt them with

  struct Case {
    const char* name;
    std::shared_ptr<PDFObjectStream> stream;
    ImageParams params;
    const char* told;
    // Whether the first reduced row should hold anything but zeros, which is so just for the data
    // that brings two rows.
    bool firstRowLit;
  };
  const Case cases[] = {
      {"JPEG 2000 that is no codestream", InMemory(Bytes(64, ';'), FilterCode::JPX), bilevel, "JPXDecode", false},
      {"the same in RGB", InMemory(Bytes(64, ';'), FilterCode::JPX), rgb, "JPXDecode", false},
      {"no JPEG", InMemory(Bytes(64, ';'), FilterCode::DCT), rgb, "DCTDecode", false},
      {"no JBIG2", InMemory(Bytes(64, ';'), FilterCode::JBIG2), bilevel, "", false},
      {"run lengths for two rows", InMemory(twoRows, FilterCode::RunLength), rgb, "ends after 2 of its", true},
      {"bytes that cannot be decrypted", unreadable, rgb, "cannot be read", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    const auto image = DecodeImageReduced(*c.stream, nullptr, c.params, kFactor, kFactor, false, &problem);
    ASSERT_TRUE(image) << problem;
    EXPECT_EQ(image->GetWidth(), kReduced);
    EXPECT_EQ(image->GetHeight(), kReduced);
    EXPECT_NE(problem, "");
    EXPECT_NE(problem.find(c.told), std::string::npos) << problem;
    const std::uint8_t* samples = image->GetData(Image::kRead);
    // Any value above zero counts as lit, because the two white rows fill a small part of the 500
    // that make up the first block row.
    const auto lit = std::count_if(samples, samples + image->GetRowSize(), [](std::uint8_t v) { return v != 0; });
    EXPECT_EQ(lit > 0, c.firstRowLit);
    EXPECT_EQ(std::count(samples + image->GetRowSize(), samples + image->GetDataSize(), 0),
              static_cast<std::ptrdiff_t>(image->GetDataSize() - image->GetRowSize()));
  }

  // A stencil is drawn from its own bits when its data is whole; data that gives too few of them
  // stands in by block centres, still one bit a sample.
  for (const int filter : {FilterCode::JPX, FilterCode::DCT, FilterCode::JBIG2}) {
    // The filter number is printed with a failure, as these cases have no names.
    SCOPED_TRACE(filter);
    std::string problem;
    const auto stencil =
        DecodeImageWholeOrReduced(*InMemory(Bytes(64, ';'), filter), nullptr, mask, kFactor, kFactor, &problem);
    ASSERT_TRUE(stencil) << problem;
    EXPECT_TRUE(stencil->IsImageMask());
    // Averaging would have made 8-bit samples, which could not serve as a stencil.
    EXPECT_EQ(stencil->GetBitsPerComponent(), 1);
    EXPECT_EQ(stencil->GetWidth(), kReduced);
    EXPECT_EQ(stencil->GetHeight(), kReduced);
    EXPECT_NE(problem, "");
  }
  ImageParams small = mask;
  small.width = small.height = 64;
  // A row of 64 bits is 8 bytes, so the whole mask is 512 bytes and this is 256, 32 of its 64
  // rows.
  const Bytes half(64 * 8 / 2, 0xF0);
  // Half of the rows is enough for the stencil to keep its full 64 columns; 64 bytes, 8 rows of
  // 64, are too few, and it comes back as 64 / 4 = 16 columns. Both stay at one bit a sample.
  for (const auto& [data, wholeSize] : {std::pair{half, true}, std::pair{Bytes(64, 0xF0), false}}) {
    const auto stencil = DecodeImageWholeOrReduced(*InMemory(data, 0), nullptr, small, 4, 4);
    ASSERT_TRUE(stencil);
    EXPECT_EQ(stencil->GetWidth(), wholeSize ? 64 : 16);
    EXPECT_EQ(stencil->GetBitsPerComponent(), 1);
  }
}

}  // namespace
}  // namespace image_box_reducer_test
