/*
 * Runs shell commands and captures what they print, so that tests can set PDF stream data against
 * what qpdf and mutool extract. The stream functions each build one command line, pass the file
 * path through Quote and leave the running to RunTool. Path lookup, a temporary file and seeded
 * bytes supply inputs.
 */
#include "testing/oracle_tools.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace KeloTest {

std::string SamplePath(const std::string& name) { return std::string(KELO_SAMPLES_DIR) + "/" + name; }

std::string FixturePath(const std::string& name) {
  return std::string(KELO_SOURCE_DIR) + "/core/codecs/tests/fixtures/" + name;
}

bool FileExists(const std::string& path) { return std::filesystem::is_regular_file(path); }

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the string is closed, an escaped quote
      // added and the string reopened: a'b becomes 'a'\''b'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

bool HaveTool(const std::string& program) {
  return std::system(("command -v " + Quote(program) + " >/dev/null 2>&1").c_str()) == 0;
}

std::optional<Bytes> RunTool(const std::string& command) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  Bytes out;
  std::uint8_t buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.insert(out.end(), buffer, buffer + n);
  const int status = pclose(pipe);
  // Output counts only after a normal exit with status 0. A command that succeeds without printing
  // gives an empty vector, not nullopt.
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

std::optional<Bytes> QpdfRawStream(const std::string& pdf, int object) {
  return RunTool("qpdf --show-object=" + std::to_string(object) + " --raw-stream-data " + Quote(pdf));
}

std::optional<Bytes> QpdfDecodedStream(const std::string& pdf, int object) {
  return RunTool("qpdf --show-object=" + std::to_string(object) + " --filtered-stream-data --decode-level=all " +
                 Quote(pdf));
}

std::optional<Bytes> MutoolDecodedStream(const std::string& pdf, int object) {
  return RunTool("mutool show -b " + Quote(pdf) + " " + std::to_string(object));
}

TempFile::TempFile(std::span<const std::uint8_t> data) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kelo-test-XXXXXX").string();
  // mkstemp creates the file and writes the chosen name over the X's in `pattern`, so the path is
  // taken from it afterwards.
  const int fd = mkstemp(pattern.data());
  if (fd >= 0) close(fd);
  path_ = pattern;
  std::ofstream(path_, std::ios::binary)
      .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

TempFile::~TempFile() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

Bytes RandomBytes(std::size_t size, std::uint32_t seed, int alphabet) {
  std::mt19937 engine(seed);
  // Both bounds are inclusive: an alphabet of 4 gives bytes 0 to 3, and 256 gives every byte
  // value.
  std::uniform_int_distribution<int> pick(0, alphabet - 1);
  Bytes out(size);
  for (auto& b : out) b = static_cast<std::uint8_t>(pick(engine));
  return out;
}

}  // namespace KeloTest
