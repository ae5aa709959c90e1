// The image export against pdftoppm at 96 dots per inch on real files, and the five formats read
// back by an independent reader (PIL).

#include <gtest/gtest.h>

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

namespace image_converter_oracle_test {
namespace {

std::wstring Wide(const std::filesystem::path& path) { return Platform::FromPath(path); }

class ImageConverterOracleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ImageConverterOracleTest, EveryPageMatchesPdftoppmAt96Dpi) {
  KELO_REQUIRE_TOOL("pdftoppm");
  const auto sample = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder folder;
  auto document = TextFixtures::Open(sample);
  ASSERT_TRUE(document);
  const int count = std::min(document->GetPageCount(), 4);
  std::vector<int> pages;
  for (int i = 0; i < count; ++i) pages.push_back(i);
  ConverterFixtures::ScriptedPort port;
  Converter::ImageConverter::Converter converter(*document, pages, Wide(folder / "out"), L"S", L"png", false, port);
  ASSERT_TRUE(converter.Run());
  EXPECT_TRUE(port.shown.empty() && port.asked.empty());
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    const std::string n = std::to_string(i + 1);
    const auto reference = folder / ("ref" + n);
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
    ConverterFixtures::ScriptedPort port;
    Converter::ImageConverter::Converter converter(*document, {0}, Wide(folder / "out"), L"F", f.extension, false,
                                                   port);
    converter.Run();
    const auto file = folder / "out" / ("F_Page_1." + Common::WideToUtf8(f.extension));
    const auto read =
        KeloTest::RunTool("python3", {"-c",
                                      "import sys; from PIL import Image; im = Image.open(sys.argv[1]); im.load(); "
                                      "print(im.format, im.size[0], im.size[1], im.convert('RGB').getpixel((0, 0)))",
                                      file.string()});
    if (read.status != 0 && read.errors.find("No module named") != std::string::npos) GTEST_SKIP() << "no PIL";
    ASSERT_TRUE(read.Succeeded()) << read;
    EXPECT_EQ(read.output, std::string(f.format) + " 816 1056 (255, 255, 255)\n");
  }
}

}  // namespace
}  // namespace image_converter_oracle_test
