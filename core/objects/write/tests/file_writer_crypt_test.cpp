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
#include "testing/test_files.h"

namespace fs = std::filesystem;

namespace {

std::string RunQpdf(const std::string& arguments, int& status) {
  std::string output;
  FILE* pipe = popen(("qpdf " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) {
    status = -1;
    return output;
  }
  char buffer[4096];
  std::size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  const int result = pclose(pipe);
  status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return output;
}

// The lines of `qpdf --show-encryption` that name the revision and the permissions.
std::string RevisionAndPermissions(const fs::path& file) {
  int status = 0;
  const std::string output = RunQpdf("--show-encryption --password=user '" + file.string() + "'", status);
  std::string lines;
  std::size_t at = 0;
  while (at < output.size()) {
    const std::size_t end = output.find('\n', at);
    const std::string line = output.substr(at, end - at);
    if (line.rfind("R = ", 0) == 0 || line.rfind("P = ", 0) == 0) lines += line + "\n";
    at = end == std::string::npos ? output.size() : end + 1;
  }
  return lines;
}

class FileWriterCryptTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    source_ = fs::path(KELO_SAMPLES_DIR) / GetParam();
    if (!fs::exists(source_)) GTEST_SKIP() << "no sample " << source_;
    int status = 0;
    RunQpdf("--version", status);
    if (status != 0) GTEST_SKIP() << "qpdf is not installed";
    file_.Load(source_);
    ASSERT_TRUE(file_.IsEncrypted());
    security_ = std::dynamic_pointer_cast<CryptSystem>(file_.GetSecurityHandler());
    ASSERT_NE(security_, nullptr);
    ASSERT_TRUE(security_->AuthenticateUser(L"user"));
  }

  void Save(const fs::path& target) {
    SaveContext context;
    Core::FileWriter(file_).SaveTo(target, context);
  }

  KeloTest::ScratchFolder scratch_;
  fs::path source_;
  Core::CriticalSection lock_;
  Core::PDFFile file_{lock_};
  std::shared_ptr<CryptSystem> security_;
};

TEST_P(FileWriterCryptTest, KeepsItsProtection) {
  const fs::path out = scratch_ / "resaved.pdf";
  Save(out);
  int status = 0;
  const std::string check = RunQpdf("--check --password=user '" + out.string() + "'", status);
  EXPECT_EQ(status, 0) << check;
  EXPECT_EQ(check.find("File is not encrypted"), std::string::npos) << check;
  EXPECT_EQ(RevisionAndPermissions(out), RevisionAndPermissions(source_));
  EXPECT_FALSE(RevisionAndPermissions(out).empty());
  // The owner password still opens it.
  RunQpdf("--check --password=owner '" + out.string() + "'", status);
  EXPECT_EQ(status, 0);
}

TEST_P(FileWriterCryptTest, ClearedPasswordsRemoveTheProtection) {
  CryptSystem::Settings settings = security_->GetSettings();
  settings.SetUserPassword(L"");
  settings.SetOwnerPassword(L"");
  security_->SetSettings(settings);
  const fs::path out = scratch_ / "plain.pdf";
  Save(out);
  int status = 0;
  const std::string check = RunQpdf("--check '" + out.string() + "'", status);
  EXPECT_EQ(status, 0) << check;
  EXPECT_NE(check.find("File is not encrypted"), std::string::npos) << check;
  EXPECT_EQ(KeloTest::ReadFile(out).find("/Encrypt"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Samples, FileWriterCryptTest,
                         ::testing::Values("enc-aes-128.pdf", "enc-aes-256-r5.pdf", "enc-rc4-128.pdf",
                                           "enc-rc4-40.pdf"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
