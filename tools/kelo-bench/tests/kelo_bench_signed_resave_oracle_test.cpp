// kelo-bench resave of files signed by pdfsig: the save is appended, so the signed bytes stay as
// they were and pdfsig, qpdf and kelo-bench verify still find every signature valid; the update's
// section has the form of the file's last one. A save that has to rewrite the file asks consent.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/document/save/optimized_save_manager.h"
#include "platform/child_process.h"
#include "testing/pdfsig_fixture.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace kelo_bench_signed_resave_oracle_test {
namespace {

namespace fs = std::filesystem;
using KeloTest::RunTool;

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Whether the section the last startxref names is a classic table.
bool EndsWithTable(const std::string& bytes) {
  const std::size_t start = bytes.rfind("startxref");
  if (start == std::string::npos) return false;
  const std::size_t offset = std::stoull(bytes.substr(start + 9));
  return bytes.compare(offset, 4, "xref") == 0;
}

// The "revision=R/N" of each line of kelo-bench verify, in order, with `added` revisions more in
// the file.
std::vector<std::string> Revisions(const std::string& output, int added = 0) {
  std::vector<std::string> revisions;
  const std::regex revision("revision=(\\d+)/(\\d+)");
  for (auto it = std::sregex_iterator(output.begin(), output.end(), revision); it != std::sregex_iterator(); ++it)
    revisions.push_back("revision=" + (*it)[1].str() + "/" + std::to_string(std::stoi((*it)[2].str()) + added));
  return revisions;
}

TEST(KeloBenchSignedResaveOracleTest, ResaveKeepsEverySignatureValid) {
  KELO_REQUIRE_TOOL("pdfsig");
  KeloTest::TempStoreHome home;  // no known signers
  KeloTest::ScratchFolder folder;
  if (std::string why; !SignatureTest::MakePdfsigIdentity(folder.Path(), why)) GTEST_SKIP() << why;

  const struct {
    const char* sample;
    const char* password;
    int signatures;  // made by pdfsig, one after another
    // The signatures the form lists. form-checkbox keeps its field list in an object stream,
    // which pdfsig leaves as it is: only the page's widget names its field.
    int listed;
  } cases[] = {
      {"std14-helloworld-v17.pdf", "", 1, 1},  // classic table
      {"std14-helloworld-v17.pdf", "", 2, 2},  // signed twice
      {"truetype-quartz-objstm.pdf", "", 1, 1},  // object streams, cross-reference stream
      {"incremental-quartz-xrefstm.pdf", "", 1, 1},  // updated once before
      {"word-cid-truetype-hybrid.pdf", "", 1, 1},  // hybrid
      {"form-checkbox.pdf", "", 1, 1},
      {"form-text-js-qdf.pdf", "", 1, 1},
      {"enc-rc4-128.pdf", "user", 1, 1},
      {"enc-aes-128.pdf", "user", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + " signed " + std::to_string(c.signatures) + " time(s)");
    KELO_REQUIRE_FILE(KeloTest::SamplePath(c.sample));
    const std::string stem = fs::path(c.sample).stem().string() + "-" + std::to_string(c.signatures);
    fs::path signedPdf = KeloTest::SamplePath(c.sample);
    for (int i = 1; i <= c.signatures; ++i) {
      const fs::path next = folder / (stem + "-signed" + std::to_string(i) + ".pdf");
      std::string why;
      ASSERT_TRUE(SignatureTest::PdfsigSign(folder.Path(), signedPdf, next, "Sig" + std::to_string(i), why, c.password))
          << why;
      signedPdf = next;
    }
    const std::string asSigned = KeloTest::ReadFile(signedPdf);
    const fs::path saved = folder / (stem + "-saved.pdf");
    std::vector<std::string> resave = {"resave", signedPdf.string(), saved.string()};
    if (*c.password) resave.insert(resave.end(), {"--password", c.password});
    const auto run = Platform::RunProgram(KELO_BENCH_PROGRAM, resave);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;

    const std::string bytes = KeloTest::ReadFile(saved);
    ASSERT_GT(bytes.size(), asSigned.size());
    EXPECT_EQ(bytes.compare(0, asSigned.size(), asSigned), 0) << "the signed bytes changed";
    EXPECT_EQ(EndsWithTable(bytes), EndsWithTable(asSigned));

    std::vector<std::string> pdfsig = {"-nocert", saved.string()};
    if (*c.password) pdfsig.insert(pdfsig.begin(), {"-upw", c.password});
    const auto check = RunTool("pdfsig", pdfsig);
    EXPECT_EQ(CountOf(check.output, "Signature is Valid."), static_cast<std::size_t>(c.signatures)) << check.output;
    EXPECT_EQ(CountOf(check.output, "Not total document signed"), static_cast<std::size_t>(c.signatures))
        << check.output;

    std::vector<std::string> qpdf = {"--check", saved.string()};
    if (*c.password) qpdf.insert(qpdf.begin(), std::string("--password=") + c.password);
    const auto checked = RunTool("qpdf", qpdf);
    EXPECT_TRUE(checked.QpdfSucceeded()) << checked.output << checked.errors;

    // The update's strings read with the file's own key: the new modification date is a date.
    std::vector<std::string> info = {"-isodates", saved.string()};
    if (*c.password) info.insert(info.begin(), {"-upw", c.password});
    const auto dates = RunTool("pdfinfo", info);
    std::vector<std::string> infoBefore = info;
    infoBefore.back() = signedPdf.string();
    const auto datesBefore = RunTool("pdfinfo", infoBefore);
    std::smatch modified;
    ASSERT_TRUE(std::regex_search(dates.output, modified, std::regex("ModDate: +(\\d{4}-\\d\\d-\\d\\dT[^\\n]*)")))
        << dates.output;
    EXPECT_EQ(datesBefore.output.find(modified[1].str()), std::string::npos) << "the date was not updated";

    std::vector<std::string> verify = {"verify", saved.string()};
    if (*c.password) verify.insert(verify.end(), {"--password", c.password});
    const auto verified = Platform::RunProgram(KELO_BENCH_PROGRAM, verify);
    EXPECT_EQ(verified.exitStatus, 0) << verified.errors;
    // Each signature keeps its revision; the file has one more.
    verify[1] = signedPdf.string();
    const auto before = Platform::RunProgram(KELO_BENCH_PROGRAM, verify);
    EXPECT_EQ(Revisions(before.output, 1), Revisions(verified.output)) << before.output << verified.output;
    // Valid, the file going on after each: status 1 with verified=Yes and changed=Yes.
    EXPECT_EQ(CountOf(verified.output, "status=1 verified=Yes changed=Yes"), static_cast<std::size_t>(c.listed))
        << verified.output;
    EXPECT_EQ(CountOf(verified.output, "signature="), static_cast<std::size_t>(c.listed)) << verified.output;
  }
}

TEST(KeloBenchSignedResaveOracleTest, ScriptOutputKeepsTheSignature) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath(SignatureTest::kSignedSample));
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  const fs::path signedPdf = folder / "signed.pdf";
  if (std::string why; !SignatureTest::MakePdfsigFixture(folder.Path(), signedPdf, why)) GTEST_SKIP() << why;
  const fs::path saved = folder / "saved.pdf";
  const auto run = Platform::RunProgram(
      KELO_BENCH_PROGRAM, {"script", signedPdf.string(), "--run", "this.getField('txtHashStr').value = 'scripted'",
                           "--out", saved.string()});
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const std::string asSigned = KeloTest::ReadFile(signedPdf);
  EXPECT_EQ(KeloTest::ReadFile(saved).compare(0, asSigned.size(), asSigned), 0);
  const auto check = RunTool("pdfsig", {"-nocert", saved.string()});
  EXPECT_EQ(CountOf(check.output, "Signature is Valid."), 1u) << check.output;
  const auto fields = RunTool("pdftk", {saved.string(), "dump_data_fields_utf8"});
  EXPECT_NE(fields.output.find("FieldValue: scripted"), std::string::npos) << fields.output << fields.errors;
}

// pdfsig adds its field to the page but not to form-checkbox's field list (kept in an object
// stream it does not rewrite): the signature is still listed, and a fill keeps it valid and puts
// the field into the list.
TEST(KeloBenchSignedResaveOracleTest, ASignatureMissingFromTheFieldListIsListedAndKept) {
  KELO_REQUIRE_TOOL("pdfsig");
  KELO_REQUIRE_FILE(KeloTest::SamplePath("form-checkbox.pdf"));
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  if (std::string why; !SignatureTest::MakePdfsigIdentity(folder.Path(), why)) GTEST_SKIP() << why;
  const fs::path signedPdf = folder / "signed.pdf";
  std::string why;
  ASSERT_TRUE(
      SignatureTest::PdfsigSign(folder.Path(), KeloTest::SamplePath("form-checkbox.pdf"), signedPdf, "Sig1", why))
      << why;
  const auto unlisted = RunTool("qpdf", {"--json=2", "--json-key=acroform", signedPdf.string()});
  ASSERT_NE(unlisted.errors.find("not reachable from /AcroForm"), std::string::npos) << unlisted.errors;

  const auto listed = Platform::RunProgram(KELO_BENCH_PROGRAM, {"verify", signedPdf.string()});
  EXPECT_EQ(listed.exitStatus, 0) << listed.errors;
  EXPECT_EQ(listed.output, "signature=Sig1 status=3 verified=Yes changed=No trust=Unknown revision=1/1\n");

  const fs::path filled = folder / "filled.pdf";
  const auto run = Platform::RunProgram(
      KELO_BENCH_PROGRAM,
      {"script", signedPdf.string(), "--run", "this.getField('A').value = 'Yes'", "--out", filled.string()});
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const std::string asSigned = KeloTest::ReadFile(signedPdf);
  EXPECT_EQ(KeloTest::ReadFile(filled).compare(0, asSigned.size(), asSigned), 0) << "the signed bytes changed";
  const auto check = RunTool("pdfsig", {"-nocert", filled.string()});
  EXPECT_EQ(CountOf(check.output, "Signature is Valid."), 1u) << check.output;
  const auto fields = RunTool("pdftk", {filled.string(), "dump_data_fields_utf8"});
  EXPECT_NE(fields.output.find("FieldName: A\nFieldFlags: 0\nFieldValue: Yes"), std::string::npos) << fields.output;
  EXPECT_NE(fields.output.find("FieldName: Sig1"), std::string::npos) << fields.output;
  const auto checked = RunTool("qpdf", {"--check", filled.string()});
  EXPECT_TRUE(checked.QpdfSucceeded()) << checked.output << checked.errors;
  const auto verified = Platform::RunProgram(KELO_BENCH_PROGRAM, {"verify", filled.string()});
  EXPECT_EQ(verified.output, "signature=Sig1 status=1 verified=Yes changed=Yes trust=Unknown revision=1/2\n");
}

// Optimised saves rewrite every object: with them switched on in the user's settings, a resave of
// a signed file is refused, naming the signature, unless the loss is accepted.
TEST(KeloBenchSignedResaveOracleTest, RewriteOfASignedFileNeedsConsent) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath(SignatureTest::kSignedSample));
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  const KeloTest::ScopedEnv data("XDG_DATA_HOME", (folder / "data").string());
  const fs::path signedPdf = folder / "signed.pdf";
  if (std::string why; !SignatureTest::MakePdfsigFixture(folder.Path(), signedPdf, why)) GTEST_SKIP() << why;
  const fs::path saved = folder / "saved.pdf";
  // A first run makes the settings folder; the settings written there switch optimised saves on.
  ASSERT_EQ(Platform::RunProgram(KELO_BENCH_PROGRAM, {"resave", signedPdf.string(), saved.string()}).exitStatus, 0);
  fs::path settings;
  for (const auto& entry : fs::recursive_directory_iterator(folder / "data"))
    if (entry.is_directory() && entry.path().filename() == "OptimizationSettings") settings = entry.path();
  ASSERT_FALSE(settings.empty());
  Core::OptimizedSaveManager optimized(false, settings);
  optimized.Active = true;
  ASSERT_TRUE(optimized.Save());
  fs::remove(saved);

  const auto refused = Platform::RunProgram(KELO_BENCH_PROGRAM, {"resave", signedPdf.string(), saved.string()});
  EXPECT_NE(refused.exitStatus, 0);
  EXPECT_NE(refused.errors.find("breaks the signatures Sig1"), std::string::npos) << refused.errors;
  EXPECT_FALSE(fs::exists(saved));

  const auto accepted =
      Platform::RunProgram(KELO_BENCH_PROGRAM, {"resave", signedPdf.string(), saved.string(), "--break-signatures"});
  EXPECT_EQ(accepted.exitStatus, 0) << accepted.errors;
  EXPECT_NE(accepted.errors.find("warning:"), std::string::npos) << accepted.errors;
  const auto check = RunTool("pdfsig", {"-nocert", saved.string()});
  EXPECT_EQ(CountOf(check.output, "Signature is Valid."), 0u) << check.output;
}

}  // namespace
}  // namespace kelo_bench_signed_resave_oracle_test
