// A page whose content is tens of megabytes, drawn by kelo-bench render --all on one worker as a
// user runs it: the content is decoded and parsed a block at a time, so the peak resident size
// (measured by /usr/bin/time) stays that of a page with next to no content, whatever the size.

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace kelo_bench_huge_content_oracle_test {
namespace {

namespace fs = std::filesystem;

// Paths that paint nothing, so the run costs the parse: numbers that compress like real ones.
std::string PathContent(std::size_t bytes) {
  std::mt19937 random(7);
  std::string content;
  content.reserve(bytes + 64);
  while (content.size() < bytes) {
    content += std::to_string(random() % 1000) + ' ' + std::to_string(random() % 1000) + " m " +
               std::to_string(random() % 1000) + ' ' + std::to_string(random() % 1000) + " l n\n";
  }
  return content;
}

std::string Deflated(const std::string& text) {
  uLongf length = compressBound(static_cast<uLong>(text.size()));
  std::string out(length, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(text.data()),
            static_cast<uLong>(text.size()), 6);
  out.resize(length);
  return out;
}

std::string ContentPage(const std::string& content) {
  const std::string data = Deflated(content);
  return KeloTest::BuildPdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
       "<< /Filter /FlateDecode /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream"});
}

long PeakKilobytes(const fs::path& file) {
  const auto result = KeloTest::RunTool(
      "time", {"-f", "peak=%M", KELO_BENCH_PROGRAM, "render", file.string(), "--all", "--dpi", "72", "--threads", "1"});
  EXPECT_EQ(result.status, 0) << result;
  const std::size_t at = result.errors.rfind("peak=");
  return at == std::string::npos ? -1 : std::stol(result.errors.substr(at + 5));
}

TEST(KeloBenchHugeContentOracleTest, ContentOfTensOfMegabytesIsDrawnInTheMemoryOfAnEmptyPage) {
  KELO_REQUIRE_TOOL("time");
  KeloTest::ScratchFolder scratch;
  KeloTest::WriteFile(scratch / "small.pdf", ContentPage("0 0 m n\n"));
  KeloTest::WriteFile(scratch / "huge.pdf", ContentPage(PathContent(std::size_t{32} << 20)));
  const long small = PeakKilobytes(scratch / "small.pdf");
  const long huge = PeakKilobytes(scratch / "huge.pdf");
  ASSERT_GT(small, 0);
  // Content gathered whole took at least its own 32 MB here, and twice that while it grew.
  EXPECT_LT(huge - small, 8 * 1024) << "peak " << huge << " KB against " << small << " KB";
}

}  // namespace
}  // namespace kelo_bench_huge_content_oracle_test
