#include "testing/samples.h"

#include "testing/oracle_suite.h"

namespace KeloTest {

namespace fs = std::filesystem;

fs::path SamplesFolder() {
  ExpectOracleSuite("the samples folder");
  return fs::path(KELO_SAMPLES_DIR);
}

fs::path SamplePath(std::string_view name) {
  ExpectOracleSuite("the sample " + std::string(name));
  return fs::path(KELO_SAMPLES_DIR) / name;
}

fs::path SourcePath(std::string_view relative) { return fs::path(KELO_SOURCE_DIR) / relative; }

std::string WhyMissing(const fs::path& path) {
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) return "";
  return "the file " + path.string() + " is absent from the tree";
}

}  // namespace KeloTest
