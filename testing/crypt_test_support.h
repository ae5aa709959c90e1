#pragma once
// Test helpers of the security handler: hexadecimal text, the Encrypt dictionary and ID of a
// file as qpdf shows them, files encrypted by qpdf, and the objects of a file that qpdf wrote
// with a classic cross-reference table and no object streams, read as they are stored.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/objects/model/pdf_objects.h"
#include "core/objects/syntax/object_parser_decryptor.h"

namespace KeloTest {

std::vector<std::uint8_t> FromHex(std::string_view hex);
std::string ToHex(std::span<const std::uint8_t> bytes);
std::string ToHex(std::string_view bytes);
std::string StringOf(std::span<const std::uint8_t> bytes);

struct EncryptionEntries {
  std::unique_ptr<Core::PDFObjectDictionary> encrypt;  // null when the file has none
  std::unique_ptr<Core::PDFObjectArray> id;  // null when the file has none
};

// The trailer's Encrypt dictionary and ID of a PDF file, through qpdf; nothing when qpdf fails.
std::optional<EncryptionEntries> ReadEncryption(const std::string& pdf, const std::string& password);
// The file key that qpdf derives with the password, as lower-case hexadecimal.
std::string QpdfFileKey(const std::string& pdf, const std::string& password);

// Runs qpdf with the arguments; true when it succeeded (warnings included).
bool RunQpdf(const std::string& arguments);

// The ways qpdf encrypts that the handler reads: the arguments of --encrypt, passwords "user"
// and "owner". RC4 40-bit has no form with unencrypted metadata.
struct EncryptionVariant {
  const char* name;
  const char* options;
};
const std::vector<EncryptionVariant>& EncryptionVariants();

// Encrypts `source` into `target` with qpdf (weak algorithms allowed); `extra` goes before the
// encryption options.
bool QpdfEncrypt(const std::string& source, const std::string& options, const std::string& target,
                 const std::string& extra = "");

struct StoredObject {
  std::uint16_t generation = 0;
  // Streams carry their data as stored, in the raw state, with their number and generation.
  std::unique_ptr<Core::PDFObject> object;
};

// The objects of a file with one classic cross-reference section, parsed by the object parser
// with `decryptor` (null: none) deciphering their strings; empty when the file cannot be read.
// With `trailer`, the trailer dictionary is read too (strings as stored).
std::map<int, StoredObject> ReadStoredObjects(const std::string& pdf, Core::IStringDecryptor* decryptor,
                                              std::unique_ptr<Core::PDFObjectDictionary>* trailer = nullptr);
// The Encrypt dictionary and ID of objects read as stored, with their trailer.
std::optional<EncryptionEntries> StoredEncryption(const std::map<int, StoredObject>& objects,
                                                  const Core::PDFObjectDictionary& trailer);

// Where two objects differ ("" when they are equal). Strings compare by their bytes, whatever
// their form; streams by dictionary and buffered data.
std::string Difference(const Core::PDFObject& a, const Core::PDFObject& b, const std::string& where = "");

// Calls `visit` for every string in the object (dictionary and array values, stream dictionary
// entries), with the key it stands under ("" inside arrays) and its enclosing dictionary.
template <class Visit>
void ForEachString(Core::PDFObject& object, Visit&& visit, const std::string& key = "",
                   Core::PDFObjectDictionary* holder = nullptr) {
  switch (object.GetType()) {
    case Core::EPOT_Literal:
    case Core::EPOT_HexString: visit(static_cast<Core::PDFObjectString&>(object), key, holder); break;
    case Core::EPOT_Array: {
      auto& array = static_cast<Core::PDFObjectArray&>(object);
      for (std::size_t i = 0; i < array.Size(); ++i) ForEachString(*array.Get(i), visit, "", nullptr);
      break;
    }
    case Core::EPOT_Dictionary: {
      auto& dictionary = static_cast<Core::PDFObjectDictionary&>(object);
      for (const auto& [entry, value] : dictionary) ForEachString(*value, visit, entry, &dictionary);
      break;
    }
    case Core::EPOT_Stream: {
      auto& stream = static_cast<Core::PDFObjectStream&>(object);
      for (const auto& [entry, value] : stream.GetOtherEntries()) ForEachString(*value, visit, entry, nullptr);
      break;
    }
    default: break;
  }
}

}  // namespace KeloTest
