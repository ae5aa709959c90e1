// Pictures far larger than the page needs, drawn by kelo-bench render as a user runs it: a
// 30000 × 30000 RGB Flate image and a 16000 × 16000 RGB JPEG, each filling a page, look as
// pdftoppm -r 50 draws them and cost less than 200 MB at the peak (measured by /usr/bin/time).
// Both are made at test time without ever holding the picture: the Flate stream repeats a few
// rows compressed once each, the JPEG is written row by row. Images whose data is broken are
// drawn as far as they decode, with a warning line, never left out in silence.

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace kelo_bench_huge_images_oracle_test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kPagePoints = 600;
constexpr long kPeakLimitKilobytes = 200 * 1024;

// One RGB row of a picture of `width` × `height`: the left third red, the middle third black and
// white columns one sample wide (grey when shrunk), the right third blue; in the lower half the
// red turns green and every other row of the middle third is white.
Bytes PictureRow(int width, int height, int y) {
  Bytes row(static_cast<std::size_t>(width) * 3);
  const bool lower = y >= height / 2;
  for (int x = 0; x < width; ++x) {
    std::uint8_t* p = row.data() + static_cast<std::size_t>(x) * 3;
    if (x < width / 3) {
      p[0] = lower ? 20 : 220;
      p[1] = lower ? 200 : 30;
      p[2] = 40;
    } else if (x < 2 * width / 3) {
      const std::uint8_t v = (lower && y % 2 == 1) || x % 2 == 0 ? 255 : 0;
      p[0] = p[1] = p[2] = v;
    } else {
      p[0] = 30;
      p[1] = 60;
      p[2] = 200;
    }
  }
  return row;
}

// Raw deflate data of one row that ends on a byte boundary with no reference before it, so that
// copies of it follow each other in one stream.
std::string DeflateAlone(const Bytes& row) {
  z_stream zs{};
  deflateInit2(&zs, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  Bytes buffer(deflateBound(&zs, static_cast<uLong>(row.size())) + 64);
  zs.next_in = const_cast<Bytef*>(row.data());
  zs.avail_in = static_cast<uInt>(row.size());
  zs.next_out = buffer.data();
  zs.avail_out = static_cast<uInt>(buffer.size());
  deflate(&zs, Z_FULL_FLUSH);
  const std::size_t produced = static_cast<std::size_t>(zs.next_out - buffer.data());
  deflateEnd(&zs);
  return std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(produced));
}

// A zlib stream of the picture, made from the few distinct rows it has.
std::string FlatePicture(int width, int height) {
  const Bytes upper = PictureRow(width, height, 0), lowerEven = PictureRow(width, height, height - 2 + height % 2),
              lowerOdd = PictureRow(width, height, height - 1 - height % 2);
  const std::string upperData = DeflateAlone(upper), evenData = DeflateAlone(lowerEven),
                    oddData = DeflateAlone(lowerOdd);
  const uLong rowLength = static_cast<uLong>(upper.size());
  const uLong upperSum = adler32(1, upper.data(), static_cast<uInt>(upper.size()));
  const uLong evenSum = adler32(1, lowerEven.data(), static_cast<uInt>(lowerEven.size()));
  const uLong oddSum = adler32(1, lowerOdd.data(), static_cast<uInt>(lowerOdd.size()));
  std::string out = "\x78\x9c";
  uLong sum = 1;
  for (int y = 0; y < height; ++y) {
    const bool lower = y >= height / 2;
    const bool odd = y % 2 == 1;
    out += !lower ? upperData : odd ? oddData : evenData;
    sum = adler32_combine(sum, !lower ? upperSum : odd ? oddSum : evenSum, static_cast<z_off_t>(rowLength));
  }
  out += std::string("\x03\x00", 2);  // the last block, empty
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((sum >> shift) & 0xFF);
  return out;
}

// The picture as a baseline JPEG, compressed row by row.
std::string JpegPicture(int width, int height) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  cinfo.dct_method = JDCT_IFAST;
  jpeg_start_compress(&cinfo, TRUE);
  const Bytes upper = PictureRow(width, height, 0), lowerEven = PictureRow(width, height, height - 2 + height % 2),
              lowerOdd = PictureRow(width, height, height - 1 - height % 2);
  for (int y = 0; y < height; ++y) {
    const Bytes& row = y < height / 2 ? upper : y % 2 == 1 ? lowerOdd : lowerEven;
    JSAMPROW rows[1] = {const_cast<JSAMPLE*>(row.data())};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

// A page of kPagePoints square covered by one image with these entries and data.
std::string ImagePage(const std::string& entries, const std::string& data) {
  const std::string content =
      "q " + std::to_string(kPagePoints) + " 0 0 " + std::to_string(kPagePoints) + " 0 0 cm /Im Do Q";
  return KeloTest::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(kPagePoints) + " " +
                                 std::to_string(kPagePoints) +
                                 "] /Resources << /XObject << /Im 5 0 R >> >> /Contents 4 0 R >>",
                             "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
                             "<< /Type /XObject /Subtype /Image " + entries + " /Length " +
                                 std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream"});
}

// kelo-bench render under /usr/bin/time: the result and the peak resident size in kilobytes.
KeloTest::ToolResult RenderMeasured(const fs::path& file, const fs::path& out, int dpi, long& peakKilobytes) {
  const auto result = KeloTest::RunTool("time", {"-f", "peak=%M", KELO_BENCH_PROGRAM, "render", file.string(), "--page",
                                                 "1", "--dpi", std::to_string(dpi), "--out", out.string()});
  peakKilobytes = -1;
  const std::size_t at = result.errors.rfind("peak=");
  if (at != std::string::npos) peakKilobytes = std::stol(result.errors.substr(at + 5));
  return result;
}

struct HugeImage {
  const char* name;
  int size;
  bool jpeg;
};

TEST(KeloBenchHugeImagesOracleTest, HugeImagesDrawLikePdftoppmAt50DpiInBoundedMemory) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("time");
  for (const HugeImage& image : {HugeImage{"flate-30000", 30000, false}, HugeImage{"dct-16000", 16000, true}}) {
    SCOPED_TRACE(image.name);
    KeloTest::ScratchFolder scratch;
    const std::string size = std::to_string(image.size);
    const std::string entries = "/Width " + size + " /Height " + size + " /ColorSpace /DeviceRGB /BitsPerComponent 8" +
                                (image.jpeg ? " /Filter /DCTDecode" : " /Filter /FlateDecode");
    const fs::path file = scratch / (std::string(image.name) + ".pdf");
    KeloTest::WriteFile(file, ImagePage(entries, image.jpeg ? JpegPicture(image.size, image.size)
                                                            : FlatePicture(image.size, image.size)));
    long peak = 0;
    const auto rendered = RenderMeasured(file, scratch / "ours.png", 50, peak);
    ASSERT_EQ(rendered.status, 0) << rendered;
    EXPECT_EQ(rendered.errors.find("warning"), std::string::npos) << rendered.errors;
    EXPECT_GT(peak, 0) << rendered.errors;
    EXPECT_LT(peak, kPeakLimitKilobytes) << "peak resident size " << peak << " KB";
    const auto referenced =
        KeloTest::RunTool("pdftoppm", {"-r", "50", "-png", "-singlefile", file.string(), (scratch / "ref").string()});
    ASSERT_TRUE(referenced.Succeeded()) << referenced;
    const auto comparison = KeloTest::ComparePages(scratch / "ref.png", scratch / "ours.png");
    EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  }
}

struct BrokenImage {
  const char* what;
  std::string entries;
  std::string data;
};

// Data that no decoder makes a whole picture of: the page is still drawn (exit 0) and a warning
// line names the image object, at a size drawn whole and at one drawn shrunk.
TEST(KeloBenchImageWarningsTest, BrokenImageDataGivesAWarningLine) {
  const std::string rgb = "/Width 64 /Height 64 /ColorSpace /DeviceRGB /BitsPerComponent 8";
  std::string cutFlate = FlatePicture(64, 64);
  cutFlate.resize(cutFlate.size() / 2);
  const BrokenImage cases[] = {
      {"Flate data that is not zlib", rgb + " /Filter /FlateDecode", std::string(300, 'x')},
      {"Flate data cut in half", rgb + " /Filter /FlateDecode", cutFlate},
      {"DCT data that is no JPEG", rgb + " /Filter /DCTDecode", std::string(300, 'x')},
      {"too few samples without a filter", rgb, std::string(3 * 64 * 10, '\x80')},
  };
  for (const BrokenImage& broken : cases) {
    for (const char* dpi : {"72", "2"}) {
      SCOPED_TRACE(testing::Message() << broken.what << " at " << dpi << " dpi");
      KeloTest::ScratchFolder scratch;
      const fs::path file = scratch / "broken.pdf";
      KeloTest::WriteFile(file, ImagePage(broken.entries, broken.data));
      const auto rendered =
          Platform::RunProgram(KELO_BENCH_PROGRAM, {"render", file.string(), "--page", "1", "--dpi", dpi});
      EXPECT_EQ(rendered.exitStatus, 0) << rendered.errors;
      EXPECT_NE(rendered.errors.find("warning: " + file.string() + ": image object 5: "), std::string::npos)
          << rendered.errors;
    }
  }
}

}  // namespace
}  // namespace kelo_bench_huge_images_oracle_test
