// The image export against pdftoppm at 96 dots per inch on real files, and the five formats read
// back by an independent reader (PIL).

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "common/text_conversion.h"
#include "main/convert/image/image_converter.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/convert/text/tests/text_fixtures.h"
#include "platform/wide_path.h"
#include "testing/page_comparison.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace image_converter_oracle_test {
namespace {

// Runs the image exporter on real and generated PDFs and holds its files against tools that share
// none of its code. The first test compares rendered pages with pdftoppm's, the second compares
// only pixel sizes, and the third has PIL decode each output format. The tests work in a scratch
// folder and let the converter create the "out" folder below it. Page indices go in 0-based, while
// the exported file names and pdftoppm's page options count from 1.
std::wstring Wide(const std::filesystem::path& path) { return Platform::FromPath(path); }

// Width and height from a PNG file's header.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::filesystem::path& path) {
  const std::string bytes = KeloTest::ReadFile(path);
  // Reads four bytes as a big-endian number, the byte order of PNG: 00 00 03 30 gives 3 * 256 + 48
  // = 816. Positions past the end are skipped, so a file that stops before `at` yields 0.
  const auto word = [&bytes](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
      value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type,
  // which puts the width at byte 16 and the height at byte 20.
  return {word(16), word(20)};
}

class ImageConverterOracleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ImageConverterOracleTest, EveryPageMatchesPdftoppmAt96Dpi) {
  KELO_REQUIRE_TOOL("pdftoppm");
  const auto sample = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder folder;
  auto document = TextFixtures::Open(sample);
  ASSERT_TRUE(document);
  // At most the first four pages are compared, which bounds the rendering time for long samples.
  const int count = std::min(document->GetPageCount(), 4);
  std::vector<int> pages;
  for (int i = 0; i < count; ++i) pages.push_back(i);
  ConverterFixtures::ScriptedPort port;
  Converter::ImageConverter::Converter converter(*document, pages, Wide(folder / "out"), L"S", L"png", false, port);
  ASSERT_TRUE(converter.Run());
  // The output folder is new, so no replace question can arise, and a page whose saves all fail
  // would leave a message here.
  EXPECT_TRUE(port.shown.empty() && port.asked.empty());
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    const std::string n = std::to_string(i + 1);
    const auto reference = folder / ("ref" + n);
    // With -singlefile pdftoppm adds no page number to the name, so the result is exactly the
    // reference path plus ".png".
    ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "96", "-png", "-singlefile", "-f", n, "-l", n, sample.string(),
                                               reference.string()})
                    .Succeeded());
    const auto comparison =
        KeloTest::ComparePages(reference.string() + ".png", folder / "out" / ("S_Page_" + n + ".png"));
    EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, ImageConverterOracleTest,
                         ::testing::Values("std14-helloworld-v17.pdf", "fpdf-images-smask.pdf", "cjk-korean-xetex.pdf",
                                           "pdftex-outlines-labels.pdf", "incremental-quartz-xrefstm.pdf"));

// The picture's size in pixels for page sizes whose width at 96 dpi is whole or not, upright and
// turned, as pdftoppm gives it.
TEST(ImageSizeOracleTest, EveryPageSizeGivesPdftoppmsPixelCount) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KeloTest::ScratchFolder folder;
  // A unit is 1/72 inch, so 96 dpi gives 4/3 pixel per unit and a part-covered pixel counts as
  // one: 595.276 becomes 793.7 and then 794, 100.1 becomes 133.47 and then 134, 0.3 becomes 0.4
  // and then 1.
  const char* const kBoxes[] = {
      "/MediaBox [0 0 612 792]",  // Letter: 816 x 1056, whole
      "/MediaBox [0 0 595.276 841.89]",  // A4: 793.7 x 1122.5
      "/MediaBox [0 0 100.1 100.01]",  // just over a pixel's edge both ways
      "/MediaBox [0 0 595.276 841.89] /Rotate 90",  // turned
      "/MediaBox [0 0 0.3 0.3]",  // below one pixel
  };
  std::vector<TextFixtures::PageSource> sources;
  // Pages are written in the order of kBoxes, so index i below names both the page and its box.
  for (const char* boxes : kBoxes) sources.push_back({"", boxes});
  const auto pdf = TextFixtures::WritePages(folder / "sizes.pdf", sources);
  auto document = TextFixtures::Open(pdf);
  ASSERT_TRUE(document);
  std::vector<int> pages;
  for (int i = 0; i < document->GetPageCount(); ++i) pages.push_back(i);
  ConverterFixtures::ScriptedPort port;
  Converter::ImageConverter::Converter converter(*document, pages, Wide(folder / "out"), L"S", L"png", false, port);
  ASSERT_TRUE(converter.Run());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(kBoxes[i]);
    const std::string n = std::to_string(i + 1);
    const auto reference = folder / ("ref" + n);
    ASSERT_TRUE(KeloTest::RunTool(
                    "pdftoppm", {"-r", "96", "-png", "-singlefile", "-f", n, "-l", n, pdf.string(), reference.string()})
                    .Succeeded());
    EXPECT_EQ(PngSize(folder / "out" / ("S_Page_" + n + ".png")), PngSize(reference.string() + ".png"));
  }
}

TEST(ImageFormatsOracleTest, TheFiveFormatsReadBackAtThePageSize) {
  // The system's interpreter, which carries PIL.
  KeloTest::ScopedEnv path("PATH", "/usr/bin:/bin");
  KELO_REQUIRE_TOOL("python3");
  KeloTest::ScratchFolder folder;
  auto document =
      TextFixtures::Open(TextFixtures::WritePages(folder / "in.pdf", {{TextFixtures::Text(72, 700, "Formats")}}));
  ASSERT_TRUE(document);
  const struct {
    const wchar_t* extension;
    const char* format;
  } formats[] = {{L"png", "PNG"}, {L"jpeg", "JPEG"}, {L"gif", "GIF"}, {L"bmp", "BMP"}, {L"tiff", "TIFF"}};
  for (const auto& f : formats) {
    SCOPED_TRACE(f.format);
    // The formats share one folder, but their extensions keep the names apart, so no export meets
    // an earlier one's file.
    ConverterFixtures::ScriptedPort port;
    Converter::ImageConverter::Converter converter(*document, {0}, Wide(folder / "out"), L"F", f.extension, false,
                                                   port);
    converter.Run();
    const auto file = folder / "out" / ("F_Page_1." + Common::WideToUtf8(f.extension));
    // Image.open reads little more than the header; load() forces the pixels to be decoded.
    // Converting to RGB gives palette, alpha and plain pictures the same three-value pixel to
    // print.
    const auto read =
        KeloTest::RunTool("python3", {"-c",
                                      "import sys; from PIL import Image; im = Image.open(sys.argv[1]); im.load(); "
                                      "print(im.format, im.size[0], im.size[1], im.convert('RGB').getpixel((0, 0)))",
                                      file.string()});
    // Must come before the assertion, which would otherwise report a missing PIL as a failed
    // export.
    if (read.status != 0 && read.errors.find("No module named") != std::string::npos) GTEST_SKIP() << "no PIL";
    ASSERT_TRUE(read.Succeeded()) << read;
    // The corner pixel lies well away from the text, so it shows the white that the page is drawn
    // over.
    EXPECT_EQ(read.output, std::string(f.format) + " 816 1056 (255, 255, 255)\n");
  }
}

}  // namespace
}  // namespace image_converter_oracle_test
