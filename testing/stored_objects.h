#pragma once
// The objects of a file that qpdf wrote with a classic cross-reference table and no object
// streams, read as they are stored (strings still enciphered unless a decryptor is given).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "core/objects/model/pdf_objects.h"
#include "core/objects/syntax/object_parser_decryptor.h"
#include "testing/qpdf_encryption.h"

namespace KeloTest {

struct StoredObject {
  std::uint16_t generation = 0;
  // Streams carry their data as stored, in the raw state, with their number and generation.
  std::unique_ptr<Core::PDFObject> object;
};

// The objects of a file with one classic cross-reference section, parsed by the object parser
// with `decryptor` (null: none) deciphering their strings; empty when the file cannot be read.
// With `trailer`, the trailer dictionary is read too (strings as stored).
std::map<int, StoredObject> ReadStoredObjects(const std::filesystem::path& pdf, Core::IStringDecryptor* decryptor,
                                              std::unique_ptr<Core::PDFObjectDictionary>* trailer = nullptr);
// The Encrypt dictionary and ID of objects read as stored, with their trailer.
std::optional<EncryptionEntries> StoredEncryption(const std::map<int, StoredObject>& objects,
                                                  const Core::PDFObjectDictionary& trailer);

}  // namespace KeloTest
