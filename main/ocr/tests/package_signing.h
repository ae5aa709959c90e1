#pragma once
// The add-in packages' test side: the test's own file server (package_server.py, counting the
// requests it was asked) and an Ed25519 key that signs a package as the service's key would
// (FILE.sig beside FILE).

#include <cryptopp/osrng.h>
#include <cryptopp/xed25519.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

#include "testing/python_server.h"
#include "testing/whole_file.h"

namespace OcrTest {

class PackageServer : public KeloTest::PythonServer {
 public:
  PackageServer() : PythonServer("main/ocr/tests/package_server.py") {}
  std::size_t Requests() const { return RecordNumbers("head").size(); }
};

struct PackageKey {
  PackageKey() {
    signer.AccessPrivateKey().GenerateRandom(rng);
    CryptoPP::ed25519::Verifier verifier(signer);
    const auto& key = dynamic_cast<const CryptoPP::ed25519PublicKey&>(verifier.GetPublicKey());
    publicKey.assign(reinterpret_cast<const char*>(key.GetPublicKeyBytePtr()), 32);
  }
  void Sign(const std::filesystem::path& path) {
    const std::string bytes = KeloTest::ReadFile(path);
    std::string signature(64, '\0');
    signer.SignMessage(rng, reinterpret_cast<const CryptoPP::byte*>(bytes.data()), bytes.size(),
                       reinterpret_cast<CryptoPP::byte*>(signature.data()));
    std::ofstream(path.string() + ".sig", std::ios::binary) << signature;
  }
  CryptoPP::AutoSeededRandomPool rng;
  CryptoPP::ed25519::Signer signer;
  std::string publicKey;
};

}  // namespace OcrTest
