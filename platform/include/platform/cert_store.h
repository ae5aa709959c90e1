#pragma once
// The program's own certificate store: the certificates this user's program has stored (the
// identities it made for signing), kept as one DER file per certificate in a private folder.
// A signer counts as known when exactly its certificate is here.
//
// The platform links no cryptography: callers name each certificate by the SHA-256 of its DER
// bytes in lower-case hexadecimal, and the store compares the bytes themselves on lookup.

#include <filesystem>
#include <string_view>

#include "platform/error_code.h"

namespace Platform {

class CertStore {
 public:
  // "certificate-store" in the settings folder (Registry::StoreFolder), as the environment says now.
  static std::filesystem::path DefaultFolder();

  explicit CertStore(std::filesystem::path folder = DefaultFolder()) : folder_(std::move(folder)) {}

  const std::filesystem::path& Folder() const { return folder_; }

  // Stores `der` under its digest, replacing what is stored there; the folder (0700) is made when
  // missing and the file is written 0600, whole or not at all. A name that is not 64 lower-case
  // hexadecimal digits, or empty bytes, give InvalidParameter.
  ErrorCode Add(std::string_view sha256Hex, std::string_view der) const;

  // Whether the certificate stored under `sha256Hex` has exactly these bytes.
  bool ContainsExact(std::string_view sha256Hex, std::string_view der) const;

 private:
  std::filesystem::path FileOf(std::string_view sha256Hex) const;

  std::filesystem::path folder_;
};

}  // namespace Platform
