// JPEG 2000 against OpenJPEG's own tools: lossless files made by opj_compress decode to the
// samples they were made from, and what our lossy encoders write reads back through
// opj_decompress and djpeg above a quality floor per level.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/codecs/dct/dct_encoder.h"
#include "core/codecs/jpx/jpx_codec.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace jpx_codec_oracle_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Samples of `components` planes of `bits`, as integers, pixel by pixel.
std::vector<int> Samples(int width, int height, int components, int bits, bool isSigned) {
  // Values are laid out pixel by pixel, so sample c of pixel (x, y) sits at (y * width + x) *
  // components + c. With one component the result is a plain plane, which is how the subsampling
  // test uses it.
  std::vector<int> values(static_cast<std::size_t>(width * height * components));
  const int max = (1 << bits) - 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < components; ++c) {
        // The factor max / 200 + 1 stretches the pattern over deeper ranges: 2 at 8 bits, 21 at 12
        // bits, 328 at 16 bits. The final modulo keeps each value within 0 to max; at 8 bits x =
        // 5, y = 0, c = 0 gives 185 * 2 = 370, which wraps to 114.
        const int v = ((x * 37 + y * 11 + c * 71) * (max / 200 + 1) + (x * y) % 13) % (max + 1);
        // Signed samples move down by half the range, so 8 bits cover -128 to 127.
        values[static_cast<std::size_t>((y * width + x) * components + c)] = isSigned ? v - (max + 1) / 2 : v;
      }
    }
  }
  return values;
}

// Writes the high byte first, the order of both Netpbm and opj_compress's .raw input. Anything
// deeper than 8 bits takes two bytes, and masking keeps the two's complement of a negative sample:
// -3 at 12 bits becomes FF FD.
void PutSample(std::string& out, int value, int bits) {
  if (bits > 8) out.push_back(static_cast<char>((value >> 8) & 0xFF));
  out.push_back(static_cast<char>(value & 0xFF));
}

// PGM (one component), PPM (three) or PAM with alpha (four).
std::string Netpbm(int width, int height, int components, int bits, const std::vector<int>& values) {
  const int max = (1 << bits) - 1;
  std::ostringstream header;
  if (components == 4) {
    header << "P7\nWIDTH " << width << "\nHEIGHT " << height << "\nDEPTH 4\nMAXVAL " << max
           << "\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  } else {
    // Exactly one newline follows the maximum value, because the pixel bytes start right after a
    // single whitespace character.
    header << (components == 1 ? "P5" : "P6") << "\n" << width << " " << height << "\n" << max << "\n";
  }
  std::string out = header.str();
  for (int v : values) PutSample(out, v, bits);
  return out;
}

// 8 bits a sample as the decoder gives it: signed samples offset, deeper ones cut to 8 bits.
int Expected(int value, int bits, bool isSigned) {
  // The offset comes before the shift so that the shift only sees values from 0 up. A signed
  // 12-bit sample of 300 becomes 2348, and 2348 >> 4 is 146; an unsigned 8-bit sample comes out
  // unchanged.
  if (isSigned) value += 1 << (bits - 1);
  return bits > 8 ? value >> (bits - 8) : value * 255 / ((1 << bits) - 1);
}

TEST(JPXCodecOracleTest, LosslessFilesDecodeToTheirSamples) {
  KELO_REQUIRE_TOOL("opj_compress");
  struct Case {
    const char* name;
    const char* extension;  // of the input, which tells opj_compress its format
    const char* output;  // jp2 or j2k
    int width, height, components, bits;
    Core::JPXColorModel model;
  };
  const Case cases[] = {
      {"8-bit grey JP2", "pgm", "jp2", 33, 21, 1, 8, Core::JPXColorModel::Gray},
      {"16-bit grey J2K", "pgm", "j2k", 20, 17, 1, 16, Core::JPXColorModel::Gray},
      {"8-bit RGB JP2", "ppm", "jp2", 31, 9, 3, 8, Core::JPXColorModel::RGB},
      {"16-bit RGB JP2", "ppm", "jp2", 12, 12, 3, 16, Core::JPXColorModel::RGB},
      {"RGBA JP2: alpha left out", "pam", "jp2", 15, 10, 4, 8, Core::JPXColorModel::RGB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::ScratchFolder folder;
    const auto values = Samples(c.width, c.height, c.components, c.bits, false);
    const auto input = folder / (std::string("in.") + c.extension);
    const auto output = folder / (std::string("out.") + c.output);
    KeloTest::WriteFile(input, Netpbm(c.width, c.height, c.components, c.bits, values));
    // Without a rate or the irreversible option opj_compress codes losslessly, which is what
    // allows the exact comparison below. "-n 2" asks for two resolutions, a single halving, so
    // that even the picture of 9 rows can be split.
    const auto made = KeloTest::RunTool("opj_compress", {"-i", input.string(), "-o", output.string(), "-n", "2"});
    ASSERT_TRUE(made.Succeeded()) << made;
    const std::string file = KeloTest::ReadFile(output);
    Core::JPXImageInfo info;
    const auto decoded = Core::DecodeJPX({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()},
                                         Core::kDefaultDecodeCeiling, &info);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    // The PAM case has a fourth sample that the decoder leaves out, so the expected output has
    // three components.
    const int colors = c.components == 4 ? 3 : c.components;
    EXPECT_EQ(info.components, colors);
    EXPECT_EQ(info.model, c.model);
    EXPECT_EQ(info.hadAlpha, c.components == 4);
    // This must stop the test on a mismatch, since the loops below index the decoded data by the
    // expected size.
    ASSERT_EQ(decoded.data.size(), static_cast<std::size_t>(c.width * c.height * colors));
    for (int p = 0; p < c.width * c.height; ++p) {
      for (int k = 0; k < colors; ++k) {
        // The source advances by all its components and the decoded data by the colours alone. For
        // RGBA, pixel 2 is read from index 8 and compared with index 6, which steps over the alpha
        // samples.
        const int want = Expected(values[static_cast<std::size_t>(p * c.components + k)], c.bits, false);
        ASSERT_EQ(decoded.data[static_cast<std::size_t>(p * colors + k)], want) << "pixel " << p << ", component " << k;
      }
    }
  }
}

// Raw planes let opj_compress make subsampled and signed components.
TEST(JPXCodecOracleTest, SubsampledAndSignedComponentsAreApplied) {
  KELO_REQUIRE_TOOL("opj_compress");
  struct Case {
    const char* name;
    int width, height, bits;
    bool isSigned;
    int dx[3], dy[3];
  };
  const Case cases[] = {
      {"4:2:0", 16, 12, 8, false, {1, 2, 2}, {1, 2, 2}},
      {"4:2:2", 14, 6, 8, false, {1, 2, 2}, {1, 1, 1}},
      {"signed 8-bit", 10, 7, 8, true, {1, 1, 1}, {1, 1, 1}},
      {"signed 12-bit, subsampled", 12, 8, 12, true, {1, 2, 1}, {1, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::ScratchFolder folder;
    // Planar data, each component at its own size; plane[k][row][column].
    std::vector<std::vector<int>> planes(3);
    std::string raw;
    std::ostringstream format;
    // Builds the raw layout for opj_compress: width, height, component count, bits, signedness,
    // then the subsampling of each component. The first case gives "16,12,3,8,u@1x1:2x2:2x2".
    format << c.width << "," << c.height << ",3," << c.bits << "," << (c.isSigned ? "s" : "u") << "@";
    for (int k = 0; k < 3; ++k) {
      // A subsampled component's size is rounded up, so 15 columns at a step of 2 would need 8
      // samples. The sizes in the table divide evenly.
      const int w = (c.width + c.dx[k] - 1) / c.dx[k];
      const int h = (c.height + c.dy[k] - 1) / c.dy[k];
      planes[k] = Samples(w, h, 1, c.bits, c.isSigned);
      // Whole planes follow one another in the file, with no interleaving.
      for (int v : planes[k]) PutSample(raw, v, c.bits);
      format << (k ? ":" : "") << c.dx[k] << "x" << c.dy[k];
    }
    const auto input = folder / "in.raw";
    const auto output = folder / "out.j2k";
    KeloTest::WriteFile(input, raw);
    // "-mct 0" turns off the colour transform across components, which needs them all at the same
    // size. The output is a bare codestream that names no colour space, and the samples are
    // expected back without any YCC conversion.
    const auto made = KeloTest::RunTool(
        "opj_compress", {"-i", input.string(), "-o", output.string(), "-F", format.str(), "-mct", "0", "-n", "2"});
    ASSERT_TRUE(made.Succeeded()) << made;
    const std::string file = KeloTest::ReadFile(output);
    Core::JPXImageInfo info;
    const auto decoded = Core::DecodeJPX({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()},
                                         Core::kDefaultDecodeCeiling, &info);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    // The sizes are asserted before the loops because they decide how the decoded data is indexed.
    ASSERT_EQ(info.width, c.width);
    ASSERT_EQ(info.height, c.height);
    ASSERT_EQ(info.components, 3);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        for (int k = 0; k < 3; ++k) {
          const int w = (c.width + c.dx[k] - 1) / c.dx[k];
          // Integer division finds the sample that covers a pixel, without interpolation. In the
          // 4:2:0 case pixel (5, 3) of component 1 takes row 1, column 2 of a plane 8 wide, index
          // 10.
          const int v = planes[k][static_cast<std::size_t>((y / c.dy[k]) * w + x / c.dx[k])];
          ASSERT_EQ(decoded.data[static_cast<std::size_t>((y * c.width + x) * 3 + k)], Expected(v, c.bits, c.isSigned))
              << "at " << x << "," << y << " component " << k;
        }
      }
    }
  }
}

// A binary PGM or PPM of 8-bit samples; empty when it is not one.
Bytes ReadNetpbm(const std::string& file, int& width, int& height, int& components) {
  std::istringstream in(file);
  std::string magic;
  int max = 0;
  in >> magic;
  // opj_decompress writes a comment line after the magic number.
  while (in >> std::ws && in.peek() == '#') in.ignore(1 << 16, '\n');
  in >> width >> height >> max;
  // Takes just the one whitespace character after the maximum value. Skipping whitespace with >>
  // here would also swallow leading pixel bytes that happen to equal a space or a newline.
  in.get();
  // A maximum of 255 means one byte a sample, the only depth read here. On this return
  // `components` is left as it was.
  if ((magic != "P5" && magic != "P6") || max != 255) return {};
  components = magic == "P5" ? 1 : 3;
  const auto offset = static_cast<std::size_t>(in.tellg());
  // The rest of the file is taken as pixels without checking it against the header's size; a wrong
  // length shows up in PSNR, which then returns 0.
  return Bytes(file.begin() + static_cast<std::ptrdiff_t>(offset), file.end());
}

double PSNR(const Bytes& a, const Bytes& b) {
  if (a.size() != b.size() || a.empty()) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  if (sum == 0) return 99;
  return 10 * std::log10(255.0 * 255.0 / (sum / static_cast<double>(a.size())));
}

// A photograph-like picture: smooth shading, edges and fine texture.
Bytes Photo(int width, int height) {
  Bytes data(static_cast<std::size_t>(width * height * 3));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Distance from a point halfway across and a third of the way down, which makes the sine
      // below draw rings around it.
      const double d = std::hypot(x - width / 2.0, y - height / 3.0);
      for (int c = 0; c < 3; ++c) {
        // Each channel has its own ring spacing (divisors 9, 12 and 15), so the channels are not
        // copies of each other. Squares of 16 pixels add or take 20, and the last term adds 0 to
        // 4. The sum stays between 18 and 242, so the clamp has nothing to cut with these
        // constants.
        double v = 128 + 90 * std::sin(d / (9.0 + c * 3)) + ((x / 16 + y / 16) % 2 ? 20 : -20) + ((x * 7 + y * 3) % 5);
        data[static_cast<std::size_t>((y * width + x) * 3 + c)] = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
      }
    }
  }
  return data;
}

TEST(JPXCodecOracleTest, ReencodedLevelsReadBackAboveTheirFloor) {
  KELO_REQUIRE_TOOL("opj_decompress");
  KELO_REQUIRE_TOOL("djpeg");
  constexpr int kWidth = 192, kHeight = 128;
  const Bytes photo = Photo(kWidth, kHeight);
  struct Case {
    int level;
    double jpxFloor, dctFloor;  // PSNR in dB
  };
  // The floors rise with the level, as the size targets do: the raw picture is 73728 bytes, so
  // level 0 aims at about 1769 bytes and level 4 at about 7889.
  const Case cases[] = {{0, 35, 34}, {1, 38, 36}, {2, 41, 37}, {3, 46, 40}, {4, 48, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    KeloTest::ScratchFolder folder;
    // Tiles of 256 are larger than the picture in both directions, so it still fits in one tile.
    const auto jpx = Core::EncodeJPX({kWidth, kHeight, 3, photo, kWidth * 3}, c.level, 256);
    ASSERT_TRUE(jpx.ok) << jpx.error;
    KeloTest::WriteFile(folder / "x.jp2", jpx.data);
    const auto opj =
        KeloTest::RunTool("opj_decompress", {"-i", (folder / "x.jp2").string(), "-o", (folder / "x.ppm").string()});
    ASSERT_TRUE(opj.Succeeded()) << opj;
    int w = 0, h = 0, n = 0;
    // An unreadable file comes back empty, leaving n at 0 and the PSNR at 0, so the checks below
    // fail.
    const Bytes fromOpj = ReadNetpbm(KeloTest::ReadFile(folder / "x.ppm"), w, h, n);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(n, 3);
    const double jpxPSNR = PSNR(photo, fromOpj);
    EXPECT_GE(jpxPSNR, c.jpxFloor);

    // The same picture and level go through the DCT encoder, so both formats are measured against
    // the same source.
    const auto dct = Core::EncodeDCT({kWidth, kHeight, 3, photo, kWidth * 3}, c.level);
    ASSERT_TRUE(dct.ok) << dct.error;
    KeloTest::WriteFile(folder / "x.jpg", dct.data);
    const auto djpeg =
        KeloTest::RunTool("djpeg", {"-pnm", "-outfile", (folder / "y.ppm").string(), (folder / "x.jpg").string()});
    ASSERT_TRUE(djpeg.Succeeded()) << djpeg;
    // The component count is not checked again: a grey result would have a third of the bytes and
    // score 0.
    const Bytes fromDjpeg = ReadNetpbm(KeloTest::ReadFile(folder / "y.ppm"), w, h, n);
    const double dctPSNR = PSNR(photo, fromDjpeg);
    EXPECT_GE(dctPSNR, c.dctFloor);
    // The floors above are EXPECT checks, which do not end the test, so the figures are printed
    // even for a level that misses one.
    std::printf("level %d: JPEG 2000 %.1f dB (%zu bytes), DCT %.1f dB (%zu bytes)\n", c.level, jpxPSNR, jpx.data.size(),
                dctPSNR, dct.data.size());
  }
}

}  // namespace
}  // namespace jpx_codec_oracle_test
