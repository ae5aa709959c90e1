// What the scanning library gives, against what scanimage gives for the same device and options:
// the capability inventory against `scanimage -A`, the pixels of native and file transfers
// against scanimage's images read with PIL, the feeder's pages against `scanimage --batch`.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>

#include "device_capabilities.h"
#include "scanbridge/scanbridge.h"
#include "test_device.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace scanbridge_oracle_test {
namespace {

namespace fs = std::filesystem;
using ScanbridgeTest::OpenDevice;
using ScanbridgeTest::PixelBytes;
using ScanbridgeTest::RunUntilComplete;
using ScanbridgeTest::TestDevice;
using Twain::ScannerInfo;

constexpr float kMmPerInch = 25.4f;

struct PilImage {
  int width = 0;
  int height = 0;
  std::string pixels;
};

class ScanbridgeOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TestDevice::Available()) GTEST_SKIP() << "SANE's test backend is not installed (libsane1 brings it)";
    if (!KeloTest::HaveTool("scanimage")) GTEST_SKIP() << "scanimage is not installed (sane-utils brings it)";
    TestDevice::Configure();
  }

  // scanimage on the test device with the arguments, writing `file` (PNG, or PNM for a name
  // ending in .pnm).
  ::testing::AssertionResult ScanImage(std::vector<std::string> arguments, const fs::path& file) {
    arguments.insert(arguments.begin(), {"-d", "test:0"});
    const std::string format = file.extension() == ".pnm" ? "--format=pnm" : "--format=png";
    arguments.insert(arguments.end(), {format, "-o", file.string()});
    const KeloTest::ToolResult result = KeloTest::RunTool("scanimage", arguments);
    if (!result.Succeeded()) return ::testing::AssertionFailure() << "scanimage: " << result;
    return ::testing::AssertionSuccess();
  }

  // The image file as PIL reads it, converted to `mode` ("L" or "RGB").
  std::optional<PilImage> ReadWithPil(const fs::path& file, const std::string& mode) {
    const fs::path raw = file.string() + ".raw";
    const KeloTest::ToolResult result = KeloTest::RunTool(
        "python3", {"-c",
                    "import sys; from PIL import Image; im = Image.open(sys.argv[1]).convert(sys.argv[2]); "
                    "open(sys.argv[3], 'wb').write(im.tobytes()); print(im.size[0], im.size[1])",
                    file.string(), mode, raw.string()});
    if (!result.Succeeded()) {
      ADD_FAILURE() << "PIL: " << result;
      return std::nullopt;
    }
    PilImage image;
    std::istringstream(result.output) >> image.width >> image.height;
    image.pixels = KeloTest::ReadFile(raw);
    return image;
  }

  // PIL from the system's interpreter; scanimage lives beside it.
  KeloTest::ScopedEnv path_{"PATH", "/usr/bin:/bin"};
  KeloTest::ScratchFolder folder_;
};

TEST_F(ScanbridgeOracleTest, TheInventoryAgreesWithScanimagesOptionList) {
  const KeloTest::ToolResult listing = KeloTest::RunTool("scanimage", {"-d", "test:0", "-A"});
  ASSERT_TRUE(listing.Succeeded()) << listing;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(listing.output, m,
                                std::regex(R"(--resolution (\d+)\.\.(\d+)dpi \(in steps of (\d+)\) \[(\d+)\])")))
      << listing.output;
  const int min = std::stoi(m[1]), max = std::stoi(m[2]), step = std::stoi(m[3]), current = std::stoi(m[4]);
  ASSERT_TRUE(std::regex_search(listing.output, m, std::regex(R"(--mode ([^ ]+) \[)")));
  std::set<int> modes;
  const std::string modeList = m[1];
  for (std::size_t start = 0; start <= modeList.size();) {
    const std::size_t bar = std::min(modeList.find('|', start), modeList.size());
    if (const auto type = Twain::PixelTypeOfMode(modeList.substr(start, bar - start))) modes.insert(*type);
    start = bar + 1;
  }
  ASSERT_TRUE(std::regex_search(listing.output, m, std::regex(R"(\n\s+-x [\d.]+\.\.([\d.]+)mm)")));
  const float width = std::stof(m[1]);
  ASSERT_TRUE(std::regex_search(listing.output, m, std::regex(R"(\n\s+-y [\d.]+\.\.([\d.]+)mm)")));
  const float height = std::stof(m[1]);
  ASSERT_TRUE(std::regex_search(listing.output, m, std::regex(R"(--source ([^\[]+) \[)")));
  const bool duplex = m[1].str().find("Duplex") != std::string::npos;

  Twain::Scanbridge scanner;
  scanner.Init(nullptr, "Kelo PDF 5", "5.0", "Kelo", "Kelo PDF");
  ASSERT_FALSE(scanner.GetScannerInfoStore().empty());
  const ScannerInfo& info = scanner.GetScannerInfoStore()[0];
  EXPECT_EQ(info.minDpi, min);
  EXPECT_EQ(info.maxDpi, max);
  EXPECT_EQ(info.dpiStep, step);
  EXPECT_EQ(info.currentDpi, current);
  EXPECT_EQ(info.colorModes, modes);
  EXPECT_FLOAT_EQ(info.physicalWidth, width);
  EXPECT_FLOAT_EQ(info.physicalHeight, height);
  EXPECT_EQ(info.duplex, duplex);
}

// One native scan beside scanimage's with the same options: size, resolution and every pixel.
TEST_F(ScanbridgeOracleTest, NativeTransfersGiveScanimagesPixels) {
  struct Case {
    const char* what;
    std::vector<std::string> conf;
    std::function<void(Twain::Scanbridge&)> setUp;
    std::vector<std::string> scanimage;
    const char* pilMode;
    int bitsPerPixel;
    int dpi;
    int width;  // 0: as scanimage's
    int height;
  } cases[] = {
      {"flatbed, colour, 100 dpi, 80 by 100 mm",
       {},
       [](Twain::Scanbridge& s) {
         s.SetColorMode(ScannerInfo::Color);
         s.SetDPI(100);
         s.SetPaparSize(80 / kMmPerInch, 100 / kMmPerInch);
       },
       {"--mode", "Color", "--test-picture", "Color pattern", "--resolution", "100"},
       "RGB",
       24,
       100,
       314,
       393},
      {"grey, 150 dpi, 50 by 60 mm",
       {},
       [](Twain::Scanbridge& s) {
         s.SetColorMode(ScannerInfo::Grayscale);
         s.SetDPI(150);
         s.SetPaparSize(50 / kMmPerInch, 60 / kMmPerInch);
       },
       {"--mode", "Gray", "--depth", "8", "--resolution", "150", "-x", "50", "-y", "60"},
       "L",
       8,
       150,
       0,
       0},
      {"black and white as one-bit grey, the grid",
       {"test-picture \"Grid\""},
       [](Twain::Scanbridge& s) {
         s.SetColorMode(ScannerInfo::BlackAndWhite);
         s.SetDPI(100);
       },
       {"--mode", "Gray", "--depth", "1", "--test-picture", "Grid", "--resolution", "100"},
       "L",
       1,
       100,
       0,
       0},
      {"three-pass colour",
       {"mode Color", "three-pass true", "three-pass-order GBR", "resolution 75.0"},
       [](Twain::Scanbridge&) {},
       {"--mode", "Color", "--three-pass=yes", "--three-pass-order", "GBR", "--resolution", "75"},
       "RGB",
       24,
       75,
       0,
       0},
      {"pixels lost at each line's end",
       {"mode Color", "ppl-loss 7", "resolution 75.0"},
       [](Twain::Scanbridge&) {},
       {"--mode", "Color", "--ppl-loss", "7", "--resolution", "75"},
       "RGB",
       24,
       75,
       0,
       0},
      {"a hand scanner, its length unknown",
       {"hand-scanner true", "resolution 100.0"},
       [](Twain::Scanbridge&) {},
       {"--hand-scanner=yes", "--resolution", "100"},
       "L",
       8,
       100,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestDevice::Configure(c.conf);
    // scanimage writes no PNG of a three-pass device's or a hand scanner's page, and skews PNM lines
    // whose ends are lost.
    const bool pnm = std::any_of(c.conf.begin(), c.conf.end(), [](const std::string& line) {
      return line == "three-pass true" || line == "hand-scanner true";
    });
    const fs::path image = folder_ / (pnm ? "s.pnm" : "s.png");
    ASSERT_TRUE(ScanImage(c.scanimage, image));
    const auto expected = ReadWithPil(image, c.pilMode);
    ASSERT_TRUE(expected);

    Twain::Scanbridge scanner;
    ASSERT_TRUE(OpenDevice(scanner));
    c.setUp(scanner);
    ASSERT_TRUE(scanner.Enable(false));
    RunUntilComplete(scanner);
    ASSERT_TRUE(scanner.IsComplite());
    EXPECT_FALSE(scanner.IsCanceled());
    ASSERT_EQ(scanner.GetBitmapStore().size(), 1u);
    const Twain::BitmapAndInfo& page = scanner.GetBitmapStore()[0];
    EXPECT_EQ(page.bitmap->bitsPerPixel, c.bitsPerPixel);
    EXPECT_EQ(page.xDpi, c.dpi);
    EXPECT_EQ(page.yDpi, c.dpi);
    if (c.width) {
      EXPECT_EQ(expected->width, c.width);
      EXPECT_EQ(expected->height, c.height);
    }
    EXPECT_EQ(page.width, expected->width);
    EXPECT_EQ(page.height, expected->height);
    EXPECT_TRUE(PixelBytes(*page.bitmap) == expected->pixels) << "the pixels differ from scanimage's";
    scanner.CloseAll();
  }
}

TEST_F(ScanbridgeOracleTest, TheFeedersPagesAreScanimagesBatch) {
  const std::vector<std::string> conf = {"scan-source \"Automatic Document Feeder\"", "mode Color", "resolution 75.0"};
  TestDevice::Configure(conf);
  const KeloTest::ToolResult batch =
      KeloTest::RunTool("scanimage", {"-d", "test:0", "--format=png", "--batch=" + (folder_ / "batch%d.png").string()});
  // scanimage ends a batch on the empty feeder with a message and exit status 0 or 7.
  ASSERT_FALSE(batch.missing);
  ASSERT_TRUE(fs::exists(folder_ / "batch10.png")) << batch;
  EXPECT_FALSE(fs::exists(folder_ / "batch11.png"));

  Twain::Scanbridge scanner;
  ASSERT_TRUE(OpenDevice(scanner));
  ASSERT_TRUE(scanner.Enable(false));
  RunUntilComplete(scanner);
  EXPECT_TRUE(scanner.IsComplite());
  EXPECT_FALSE(scanner.IsCanceled());
  ASSERT_EQ(scanner.GetBitmapStore().size(), 10u);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i + 1);
    const auto expected = ReadWithPil(folder_ / ("batch" + std::to_string(i + 1) + ".png"), "RGB");
    ASSERT_TRUE(expected);
    const Twain::BitmapAndInfo& page = scanner.GetBitmapStore()[static_cast<std::size_t>(i)];
    EXPECT_EQ(page.width, expected->width);
    EXPECT_EQ(page.height, expected->height);
    EXPECT_TRUE(PixelBytes(*page.bitmap) == expected->pixels);
  }
  scanner.CloseAll();
}

TEST_F(ScanbridgeOracleTest, TransferFilesReadBackAsScanimagesImages) {
  struct Case {
    const char* what;
    ScannerInfo::ColorMode mode;
    std::vector<std::string> scanimage;
    const char* pilMode;
  } cases[] = {
      {"colour", ScannerInfo::Color, {"--mode", "Color", "--resolution", "100"}, "RGB"},
      {"grey", ScannerInfo::Grayscale, {"--mode", "Gray", "--resolution", "100"}, "L"},
      {"black and white", ScannerInfo::BlackAndWhite, {"--mode", "Gray", "--depth", "1", "--resolution", "100"}, "L"},
  };
  Twain::Scanbridge scanner;
  scanner.SetResultBMPPath((folder_ / "scan%d.bmp").string());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const fs::path png = folder_ / "scanimage.png";
    ASSERT_TRUE(ScanImage(c.scanimage, png));
    const auto expected = ReadWithPil(png, c.pilMode);
    ASSERT_TRUE(expected);

    ASSERT_TRUE(OpenDevice(scanner, "test:0", i == 0));
    scanner.SwitchToFileTransferMode();
    scanner.SetColorMode(c.mode);
    scanner.SetDPI(100);
    ASSERT_TRUE(scanner.Enable(false));
    RunUntilComplete(scanner);
    scanner.CloseAll();
    scanner.Reset();
    ASSERT_EQ(scanner.GetImagePathStore().size(), i + 1);
    const Twain::ImagePathAndInfo& file = scanner.GetImagePathStore().back();
    // The numbering goes on from one acquisition to the next.
    EXPECT_EQ(file.path, (folder_ / ("scan" + std::to_string(i) + ".bmp")).string());
    EXPECT_EQ(file.xDpi, 100);
    const auto read = ReadWithPil(file.path, c.pilMode);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, file.width);
    EXPECT_EQ(read->height, file.height);
    EXPECT_EQ(file.width, expected->width);
    EXPECT_EQ(file.height, expected->height);
    EXPECT_TRUE(read->pixels == expected->pixels) << "the file's pixels differ from scanimage's";
  }
}

TEST_F(ScanbridgeOracleTest, TheLibraryExportsOnlyItsClassAndNeedsNoImagingLibrary) {
  const KeloTest::ToolResult symbols = KeloTest::RunTool("nm", {"-DC", "--defined-only", KELO_SCANBRIDGE_LIBRARY});
  ASSERT_TRUE(symbols.Succeeded()) << symbols;
  std::istringstream lines(symbols.output);
  int members = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.find(" Twain::Scanbridge::"), std::string::npos) << line;
    ++members;
  }
  EXPECT_GE(members, 29);
  const KeloTest::ToolResult dynamic = KeloTest::RunTool("readelf", {"-d", KELO_SCANBRIDGE_LIBRARY});
  ASSERT_TRUE(dynamic.Succeeded()) << dynamic;
  EXPECT_NE(dynamic.output.find("[libsane.so.1]"), std::string::npos);
  EXPECT_EQ(dynamic.output.find("Graphics"), std::string::npos);
  EXPECT_EQ(dynamic.output.find("sqlite"), std::string::npos);
}

}  // namespace
}  // namespace scanbridge_oracle_test
