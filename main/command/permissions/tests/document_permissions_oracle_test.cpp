// Permissions of files that qpdf encrypted, against the P value qpdf reports for them.

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "core/document/document/document.h"
#include "core/objects/crypt/crypt_system.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission_dialog.h"
#include "main/command/permissions/permission_notice_presenter.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_encryption.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace document_permissions_oracle_test {
namespace {

// Opens with one password, as the user or as the owner.
class PasswordGiven : public Core::Document {
 public:
  PasswordGiven(std::wstring password, bool owner) : password_(std::move(password)), owner_(owner) {}

 protected:
  bool RequestPassword() override {
    if (!IsEncrypted()) return true;
    const auto handler = GetPDFFile().GetSecurityHandler();
    if (!handler) return false;
    return owner_ ? handler->AuthenticateOwner(password_) : handler->AuthenticateUser(password_);
  }

 private:
  std::wstring password_;
  bool owner_;
};

class CountingPresenter : public Command::PermissionNoticePresenter {
 public:
  int shown = 0;
  void RunModal(Command::PermissionDialog&) override { ++shown; }
};

// Each kind's rule, written as the bits it needs: with `all`, every bit of `bits` (and of `also`);
// otherwise one of `bits` and every bit of `also`.
struct Rule {
  std::uint32_t bits;
  bool all;
  std::uint32_t also;
};
const Rule kExpected[36] = {
    {0x800, false, 0}, {0x004, false, 0}, {0x408, false, 0},     {0x408, false, 0}, {0x408, false, 0},
    {0x008, false, 0}, {0x210, false, 0}, {0x210, false, 0x008}, {0x008, false, 0}, {0x008, false, 0},
    {0x008, false, 0}, {0x008, false, 0}, {0x008, false, 0},     {0x008, false, 0}, {0x008, false, 0},
    {0x008, false, 0}, {0x020, false, 0}, {0x010, false, 0},     {0x010, false, 0}, {0x010, false, 0},
    {0x010, false, 0}, {0x010, false, 0}, {0x010, false, 0},     {0x008, false, 0}, {0x020, false, 0},
    {0x020, false, 0}, {0x210, false, 0}, {0x020, false, 0},     {0x008, false, 0}, {0x120, false, 0},
    {0x028, false, 0}, {0x010, false, 0}, {0xA50, false, 0},     {0x408, false, 0}, {0x810, true, 0},
    {0x408, true, 0},
};

bool Expected(std::uint32_t p, unsigned kind) {
  const Rule& rule = kExpected[kind];
  const bool first = rule.all ? (p & rule.bits) == rule.bits : (p & rule.bits) != 0;
  return first && (p & rule.also) == rule.also;
}

// The P value qpdf prints for the file.
std::optional<std::int32_t> QpdfPermissions(const std::filesystem::path& file) {
  const KeloTest::ToolResult result = KeloTest::RunTool("qpdf", {"--password=U", "--show-encryption", file.string()});
  std::smatch match;
  static const std::regex pattern(R"(P = (-?\d+))");
  if (!result.QpdfSucceeded() || !std::regex_search(result.output, match, pattern)) return std::nullopt;
  return static_cast<std::int32_t>(std::stol(match[1]));
}

class PermissionsOracleTest : public testing::Test {
 protected:
  PermissionsOracleTest() { previous_ = Command::InstallWorkspacePorts({nullptr, nullptr, nullptr, &presenter}); }
  ~PermissionsOracleTest() override { Command::InstallWorkspacePorts(previous_); }

  std::filesystem::path Plain() {
    KeloTest::PdfBuilder pdf;
    pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>");
    pdf.AddXrefSection("/Size 4 /Root 1 0 R");
    const auto path = folder_ / "plain.pdf";
    KeloTest::WriteFile(path, pdf.Bytes());
    return path;
  }

  static void Open(Core::Document& document, const std::filesystem::path& file,
                   Command::DocumentPermissions& permissions) {
    EXPECT_TRUE(document.Load(file));
    permissions.Assign(document.GetPDFFile().GetCryptSystem());
  }

  CountingPresenter presenter;
  KeloTest::ScratchFolder folder_;

 private:
  Command::WorkspacePorts previous_;
};

class DocumentPermissionsOracleTest : public PermissionsOracleTest,
                                      public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(DocumentPermissionsOracleTest, KindsFollowTheFlagsUnlessTheOwnerOpened) {
  KELO_REQUIRE_TOOL("qpdf");
  const auto encrypted = folder_ / "encrypted.pdf";
  ASSERT_TRUE(KeloTest::QpdfEncrypt(Plain(), GetParam(), encrypted));
  const std::optional<std::int32_t> p = QpdfPermissions(encrypted);
  ASSERT_TRUE(p);

  PasswordGiven user(L"U", false);
  Command::DocumentPermissions asUser;
  Open(user, encrypted, asUser);
  EXPECT_EQ(asUser.GetFlags(), *p);
  int refused = 0;
  for (unsigned kind = 0; kind < 36; ++kind) {
    const bool expected = Expected(static_cast<std::uint32_t>(*p), kind);
    EXPECT_EQ(asUser.IsAllowed(kind, false), expected) << "kind " << kind << " P " << *p;
    refused += !expected;
  }
  EXPECT_GT(refused, 0);

  PasswordGiven owner(L"O", true);
  Command::DocumentPermissions asOwner;
  Open(owner, encrypted, asOwner);
  for (unsigned kind = 0; kind < 36; ++kind) EXPECT_TRUE(asOwner.IsAllowed(kind, true)) << kind;
  EXPECT_EQ(presenter.shown, 0);
}

INSTANTIATE_TEST_SUITE_P(Qpdf, DocumentPermissionsOracleTest,
                         testing::Values(std::vector<std::string>{"U", "O", "256", "--force-R5", "--print=none",
                                                                  "--modify=none", "--extract=n"},
                                         std::vector<std::string>{"U", "O", "128", "--use-aes=y", "--print=low",
                                                                  "--modify=none", "--assemble=y"}));

TEST_F(PermissionsOracleTest, AnUnencryptedFileAllowsEverythingWithoutNotice) {
  PasswordGiven document(L"", false);
  Command::DocumentPermissions permissions;
  Open(document, Plain(), permissions);
  for (unsigned kind = 0; kind < 64; ++kind) EXPECT_TRUE(permissions.IsAllowed(kind, true)) << kind;
  EXPECT_EQ(presenter.shown, 0);
}

}  // namespace
}  // namespace document_permissions_oracle_test
