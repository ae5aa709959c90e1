#include "platform/cert_store.h"

#include <fstream>
#include <string>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/private_folder.h"
#include "platform/registry.h"

namespace Platform {

namespace {

constexpr std::size_t kDigestDigits = 64;

// Only names we could have made: no separators, dots or other characters reach the path.
bool IsDigestName(std::string_view name) {
  if (name.size() != kDigestDigits) return false;
  for (char c : name) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

std::filesystem::path CertStore::DefaultFolder() { return Registry::StoreFolder() / "certificate-store"; }

std::filesystem::path CertStore::FileOf(std::string_view sha256Hex) const {
  return folder_ / (std::string(sha256Hex) + ".der");
}

ErrorCode CertStore::Add(std::string_view sha256Hex, std::string_view der) const {
  if (!IsDigestName(sha256Hex) || der.empty()) return Error::InvalidParameter;
  if (!EnsurePrivateFolder(folder_)) return Error::AccessDenied;
  AtomicFile file;
  if (ErrorCode created = file.Create(FileOf(sha256Hex), 0600); created != Error::Success) return created;
  if (ErrorCode written = file.Write(der.data(), der.size()); written != Error::Success) return written;
  return file.Commit();
}

bool CertStore::ContainsExact(std::string_view sha256Hex, std::string_view der) const {
  if (!IsDigestName(sha256Hex) || der.empty()) return false;
  const std::filesystem::path path = FileOf(sha256Hex);
  std::error_code ec;
  // Compared by size first: a file of another size is never read.
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) != der.size() || ec) {
    return false;
  }
  std::ifstream stream(path, std::ios::binary);
  std::string stored(der.size(), '\0');
  if (!stream.read(stored.data(), static_cast<std::streamsize>(stored.size()))) return false;
  return stored == der;
}

}  // namespace Platform
