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

// The NSS database argument ("sql:" and the folder) of the identity made in `folder`.
inline std::string PdfsigDatabase(const std::filesystem::path& folder) { return "sql:" + (folder / "nss").string(); }

// Makes the "Fixture Signer" key and certificate with openssl and puts them into an NSS database
// in `folder` (nickname "signer"); false with the reason in `why` when a tool fails.
inline bool MakePdfsigIdentity(const std::filesystem::path& folder, std::string& why) {
  KeloTest::ExpectOracleSuite("openssl, certutil, pk12util and pdfsig");
  const std::string key = (folder / "key.pem").string();
  const std::string certificate = (folder / "cert.pem").string();
  const std::string identity = (folder / "id.p12").string();
  std::filesystem::create_directories(folder / "nss");
  const std::string nss = PdfsigDatabase(folder);
  const std::vector<std::pair<const char*, std::vector<std::string>>> steps = {
      {"openssl",
       {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate, "-days", "30", "-subj",
        "/CN=Fixture Signer"}},
      {"openssl",
       {"pkcs12", "-export", "-inkey", key, "-in", certificate, "-name", "signer", "-out", identity, "-passout",
        "pass:fixture"}},
      {"certutil", {"-N", "-d", nss, "--empty-password"}},
      {"pk12util", {"-i", identity, "-d", nss, "-W", "fixture"}},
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

// Signs `in` into `out` as a new field `field`, reason "Checked", with the identity made in
// `folder`; `password` opens an encrypted file. False with the reason in `why`.
inline bool PdfsigSign(const std::filesystem::path& folder, const std::filesystem::path& in,
                       const std::filesystem::path& out, const std::string& field, std::string& why,
                       const std::string& password = {}) {
  std::vector<std::string> arguments = {
      "-add-signature", "-nssdir", PdfsigDatabase(folder), "-nick", "signer", "-new-signature-field-name", field,
      "-reason",        "Checked"};
  if (!password.empty()) arguments.insert(arguments.end(), {"-upw", password});
  arguments.insert(arguments.end(), {in.string(), out.string()});
  const KeloTest::ToolResult result = KeloTest::RunTool("pdfsig", arguments);
  if (!result.Succeeded()) why = "pdfsig failed: " + result.errors;
  return result.Succeeded();
}

// Writes `signedPdf` (the sample signed as Sig1 by "Fixture Signer", reason "Checked") with the
// key and database in `folder`; false with the reason in `why` when a tool fails.
inline bool MakePdfsigFixture(const std::filesystem::path& folder, const std::filesystem::path& signedPdf,
                              std::string& why) {
  return MakePdfsigIdentity(folder, why) &&
         PdfsigSign(folder, KeloTest::SamplePath(kSignedSample), signedPdf, "Sig1", why);
}

}  // namespace SignatureTest
