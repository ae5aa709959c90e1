#pragma once
// Test helpers: the sample and fixture folders, and the independent tools (qpdf, mutool,
// jbig2dec) whose output the decoders are compared with.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace KeloTest {

using Bytes = std::vector<std::uint8_t>;

std::string SamplePath(const std::string& name);
std::string FixturePath(const std::string& name);
bool FileExists(const std::string& path);
bool HaveTool(const std::string& program);

// Standard output of a command run through the shell, or nothing when it fails.
std::optional<Bytes> RunTool(const std::string& command);
std::string Quote(const std::string& text);

std::optional<Bytes> QpdfRawStream(const std::string& pdf, int object);
std::optional<Bytes> QpdfDecodedStream(const std::string& pdf, int object);
std::optional<Bytes> MutoolDecodedStream(const std::string& pdf, int object);

// A temporary file holding `data`, removed with the object.
class TempFile {
 public:
  explicit TempFile(std::span<const std::uint8_t> data);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

Bytes RandomBytes(std::size_t size, std::uint32_t seed, int alphabet = 256);

}  // namespace KeloTest

// Skips the test when a sample, fixture or tool it needs is missing.
#define KELO_REQUIRE_FILE(path) \
  if (!::KeloTest::FileExists(path)) GTEST_SKIP() << "missing " << (path)
#define KELO_REQUIRE_TOOL(program) \
  if (!::KeloTest::HaveTool(program)) GTEST_SKIP() << "the tool " << (program) << " is not installed"
