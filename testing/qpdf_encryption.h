#pragma once
// Encryption as qpdf sees and makes it: the Encrypt dictionary and ID of a file, the file key a
// password derives, and files encrypted by qpdf in each way the security handler reads.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/objects/model/pdf_objects.h"

namespace KeloTest {

struct EncryptionEntries {
  std::unique_ptr<Core::PDFObjectDictionary> encrypt;  // null when the file has none
  std::unique_ptr<Core::PDFObjectArray> id;  // null when the file has none
};

// The trailer's Encrypt dictionary and ID of a PDF file, through qpdf; nothing when qpdf fails.
std::optional<EncryptionEntries> ReadEncryption(const std::filesystem::path& pdf, const std::string& password);
// The file key that qpdf derives with the password, as lower-case hexadecimal.
std::string QpdfFileKey(const std::filesystem::path& pdf, const std::string& password);

// The ways qpdf encrypts that the handler reads: the arguments of --encrypt, passwords "user"
// and "owner". RC4 40-bit has no form with unencrypted metadata.
struct EncryptionVariant {
  const char* name;
  std::vector<std::string> options;
};
const std::vector<EncryptionVariant>& EncryptionVariants();

// Encrypts `source` into `target` with qpdf (weak algorithms allowed); true when qpdf succeeded.
// `extra` goes before the encryption options.
bool QpdfEncrypt(const std::filesystem::path& source, const std::vector<std::string>& options,
                 const std::filesystem::path& target, const std::vector<std::string>& extra = {});

}  // namespace KeloTest
