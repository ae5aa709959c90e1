// Encrypted files re-saved through the standard security handler, judged by qpdf.

#include "core/objects/crypt/crypt_system.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/objects/base/critical_section.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/write/file_writer.h"
#include "core/objects/write/save_context.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace fs = std::filesystem;

namespace file_writer_crypt_test {
namespace {

using Core::CryptSystem;
using Core::SaveContext;

// What qpdf says of the file with the arguments, on either stream, and its exit status.
std::string RunQpdf(std::vector<std::string> arguments, const fs::path& file, int& status) {
  // The file goes last, after the options, so callers pass options alone. The vector is a copy and
  // the caller's own list is not changed.
  arguments.push_back(file.string());
  const auto result = KeloTest::RunTool("qpdf", arguments);
  status = result.status;
  return result.output + result.errors;
}

// The lines of `qpdf --show-encryption` that name the revision and the permissions.
std::string RevisionAndPermissions(const fs::path& file) {
  int status = 0;
  // Both the source and its re-saved copy are opened with the user password, so one helper serves
  // both sides of a comparison.
  const std::string output = RunQpdf({"--show-encryption", "--password=user"}, file, status);
  std::string lines;
  std::size_t at = 0;
  while (at < output.size()) {
    const std::size_t end = output.find('\n', at);
    // On a last line without a newline `end` is npos; substr then takes the rest, and the step
    // below ends the loop.
    const std::string line = output.substr(at, end - at);
    if (line.rfind("R = ", 0) == 0 || line.rfind("P = ", 0) == 0) lines += line + "\n";
    at = end == std::string::npos ? output.size() : end + 1;
  }
  return lines;
}

// The parameter is the name of a sample file. A fatal assertion in SetUp keeps the test body from
// running, so the bodies may use security_ without a null check.
class FileWriterCryptOracleTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    source_ = KeloTest::SamplePath(GetParam());
    KELO_REQUIRE_FILE(source_);
    KELO_REQUIRE_TOOL("qpdf");
    file_.Load(source_);
    ASSERT_TRUE(file_.IsEncrypted());
    security_ = std::dynamic_pointer_cast<CryptSystem>(file_.GetSecurityHandler());
    ASSERT_NE(security_, nullptr);
    // The reader is given the user password only, yet the saved file must open with the owner
    // password too.
    ASSERT_TRUE(security_->AuthenticateUser(L"user"));
  }

  void Save(const fs::path& target) {
    SaveContext context;
    Core::FileWriter(file_).SaveTo(target, context);
  }

  KeloTest::ScratchFolder scratch_;
  fs::path source_;
  Core::CriticalSection lock_;
  // Holds a reference to lock_, so it is declared after it and destroyed before it.
  Core::PDFFile file_{lock_};
  std::shared_ptr<CryptSystem> security_;
};

TEST_P(FileWriterCryptOracleTest, KeepsItsProtection) {
  const fs::path out = scratch_ / "resaved.pdf";
  Save(out);
  int status = 0;
  const std::string check = RunQpdf({"--check", "--password=user"}, out, status);
  EXPECT_EQ(status, 0) << check;
  // A plain file would pass the check as well, so the exit status alone does not prove that the
  // protection is still there.
  EXPECT_EQ(check.find("File is not encrypted"), std::string::npos) << check;
  EXPECT_EQ(RevisionAndPermissions(out), RevisionAndPermissions(source_));
  // Two empty strings would compare equal above.
  EXPECT_FALSE(RevisionAndPermissions(out).empty());
  // The owner password still opens it.
  RunQpdf({"--check", "--password=owner"}, out, status);
  EXPECT_EQ(status, 0);
}

TEST_P(FileWriterCryptOracleTest, ClearedPasswordsRemoveTheProtection) {
  // A copy: the emptied passwords take effect only through SetSettings.
  CryptSystem::Settings settings = security_->GetSettings();
  settings.SetUserPassword(L"");
  settings.SetOwnerPassword(L"");
  security_->SetSettings(settings);
  const fs::path out = scratch_ / "plain.pdf";
  Save(out);
  int status = 0;
  // No password is given here. The message is checked too, since a file encrypted with an empty
  // user password would also open.
  const std::string check = RunQpdf({"--check"}, out, status);
  EXPECT_EQ(status, 0) << check;
  EXPECT_NE(check.find("File is not encrypted"), std::string::npos) << check;
  EXPECT_EQ(KeloTest::ReadFile(out).find("/Encrypt"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Samples, FileWriterCryptOracleTest,
                         ::testing::Values("enc-aes-128.pdf", "enc-aes-256-r5.pdf", "enc-rc4-128.pdf",
                                           "enc-rc4-40.pdf"),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores:
                           // "enc-rc4-40.pdf" becomes "enc_rc4_40_pdf".
                           std::string name = info.param;
                           for (char& c : name) {
                             // The cast matters because isalnum is undefined for negative char
                             // values.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace file_writer_crypt_test
