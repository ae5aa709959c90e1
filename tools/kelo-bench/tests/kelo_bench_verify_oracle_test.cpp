// kelo-bench verify on files signed by pdfsig: each signature's status, texts and revision, as
// signed, with an update appended and with a signed byte changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/pdfsig_fixture.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace kelo_bench_verify_oracle_test {
namespace {

TEST(KeloBenchVerifyOracleTest, PrintsEachSignaturesStatusTextsAndRevision) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath(SignatureTest::kSignedSample));
  KeloTest::TempStoreHome home;  // no known signers
  KeloTest::ScratchFolder folder;
  const auto signedPdf = folder / "signed.pdf";
  if (std::string why; !SignatureTest::MakePdfsigFixture(folder.Path(), signedPdf, why)) GTEST_SKIP() << why;
  const std::string bytes = KeloTest::ReadFile(signedPdf);
  std::string flipped = bytes;
  flipped[10] ^= 1;
  KeloTest::WriteFile(folder / "appended.pdf", bytes + "\n% appended\n");
  KeloTest::WriteFile(folder / "flipped.pdf", flipped);

  const struct {
    const char* file;
    const char* line;
  } cases[] = {
      {"signed.pdf", "signature=Sig1 status=3 verified=Yes changed=No trust=Unknown revision=1/1\n"},
      {"appended.pdf", "signature=Sig1 status=1 verified=Yes changed=Yes trust=Unknown revision=1/1\n"},
      {"flipped.pdf", "signature=Sig1 status=4 verified=No changed= trust= revision=1/1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto run = Platform::RunProgram(KELO_BENCH_PROGRAM, {"verify", (folder / c.file).string()});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.output, c.line);
  }
}

}  // namespace
}  // namespace kelo_bench_verify_oracle_test
