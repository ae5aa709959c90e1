// The libraries a rewrite, a render and a text extraction load, as the dynamic loader reports them
// (LD_DEBUG=files): printing's client and back end, the session bus, the registry's database, the
// installed-font list, TIFF and GIF, signatures' cryptography, web transfers, ICU's case folding and
// the JBIG2 and JPEG 2000 decoders are opened only by the features that use them, and regular
// expressions (with ICU's i18n library) come only with the workspace's link patterns and folder
// scanner, so these commands start and run without them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"

namespace kelo_bench_start_libraries_oracle_test {
namespace {

namespace fs = std::filesystem;

// What none of these commands may load: each name as the loader's "file=" lines give it.
const std::vector<std::string> kUnwanted = {
    "libcups.so",       "libcairo.so", "libX11.so",      "libtiff.so",    "libsystemd.so",     "libsqlite3.so",
    "libfontconfig.so", "libcurl.so",  "libgnutls.so",   "libcrypto.so",  "libboost_regex.so", "libicui18n.so",
    "libLLVM",          "libicuuc.so", "libjbig2dec.so", "libopenjp2.so", "libgif.so"};

// The libraries the loader opened for `arguments` (and any program the command started), one
// "file=NAME" line each, from its LD_DEBUG=files report in `folder`.
std::vector<std::string> LoadedBy(const std::vector<std::string>& arguments, const fs::path& folder) {
  const fs::path report = folder / "loader";
  std::vector<std::string> command = {"LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + report.string(), KELO_BENCH_PROGRAM};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const Platform::ProgramResult run = Platform::RunProgram("/usr/bin/env", command);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  std::vector<std::string> loaded;
  // One report per process, named loader.PID.
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind("loader.", 0) != 0) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      const auto at = line.find("file=");
      if (at != std::string::npos) loaded.push_back(line.substr(at + 5, line.find(' ', at) - at - 5));
    }
    fs::remove(entry.path());
  }
  return loaded;
}

TEST(KeloBenchStartLibrariesOracleTest, RewriteRenderAndTextLoadNoLibraryOfFeaturesTheyDoNotUse) {
  const fs::path sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  const fs::path folder = scratch / "Документы";
  fs::create_directories(folder);
  const fs::path input = folder / "Café.pdf";
  fs::copy_file(sample, input);
  const std::vector<std::vector<std::string>> commands = {
      {"resave", input.string(), (folder / "Café résavé.pdf").string()},
      {"render", input.string(), "--page", "1", "--dpi", "72", "--out", (folder / "Café.png").string()},
      {"text", input.string()},
  };
  for (const auto& arguments : commands) {
    SCOPED_TRACE(arguments[0]);
    const std::vector<std::string> loaded = LoadedBy(arguments, scratch.Path());
    // The report itself works: the engine's own libraries are in it.
    ASSERT_NE(std::find(loaded.begin(), loaded.end(), "libkelo_platform.so"), loaded.end());
    for (const std::string& name : loaded) {
      for (const std::string& unwanted : kUnwanted) EXPECT_EQ(name.find(unwanted), std::string::npos) << name;
    }
  }
}

}  // namespace
}  // namespace kelo_bench_start_libraries_oracle_test
