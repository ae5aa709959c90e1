#pragma once
// A file signed by pdfsig for the signature tests: a certificate made with openssl, put into an
// NSS database with certutil and pk12util, and a sample signed with it as the field Sig1.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "testing/oracle_suite.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace SignatureTest {

inline constexpr char kSignedSample[] = "form-text-js-qdf.pdf";
inline constexpr wchar_t kFixtureSigner[] = L"Fixture Signer";

// Writes `signedPdf` (the sample signed as Sig1 by "Fixture Signer", reason "Checked") with the
// key and database in `folder`; false with the reason in `why` when a tool fails.
inline bool MakePdfsigFixture(const std::filesystem::path& folder, const std::filesystem::path& signedPdf,
                              std::string& why) {
  KeloTest::ExpectOracleSuite("openssl, certutil, pk12util and pdfsig");
  const std::string key = (folder / "key.pem").string();
  const std::string certificate = (folder / "cert.pem").string();
  const std::string identity = (folder / "id.p12").string();
  std::filesystem::create_directories(folder / "nss");
  const std::string nss = "sql:" + (folder / "nss").string();
  const std::vector<std::pair<const char*, std::vector<std::string>>> steps = {
      {"openssl",
       {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate, "-days", "30", "-subj",
        "/CN=Fixture Signer"}},
      {"openssl",
       {"pkcs12", "-export", "-inkey", key, "-in", certificate, "-name", "signer", "-out", identity, "-passout",
        "pass:fixture"}},
      {"certutil", {"-N", "-d", nss, "--empty-password"}},
      {"pk12util", {"-i", identity, "-d", nss, "-W", "fixture"}},
      {"pdfsig",
       {"-add-signature", "-nssdir", nss, "-nick", "signer", "-new-signature-field-name", "Sig1", "-reason", "Checked",
        KeloTest::SamplePath(kSignedSample).string(), signedPdf.string()}},
  };
  for (const auto& [tool, arguments] : steps) {
    const KeloTest::ToolResult result = KeloTest::RunTool(tool, arguments);
    if (!result.Succeeded()) {
      why = std::string(tool) + " failed: " + result.errors;
      return false;
    }
  }
  return true;
}

}  // namespace SignatureTest
