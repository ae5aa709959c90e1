/*
 * Judges a finished dictionary and settles its hexadecimal Contents to match. SettleContentsString
 * asks IsSignatureDictionary first, then either swaps the string for a placeholder or decrypts it
 * in place, so it has to run after the dictionary's last entry is in.
 */
#include "core/objects/syntax/security_signature_contents.h"

#include "core/objects/model/pdf_objects.h"

namespace Core {

bool IsSignatureDictionary(const PDFObjectDictionary& dictionary) {
  const PDFObject* byteRange = dictionary.Get("ByteRange");
  if (!byteRange || byteRange->GetType() != EPOT_Array) return false;
  const PDFObject* type = dictionary.Get("Type");
  if (!type) return true;
  if (type->GetType() != EPOT_Name) return false;
  const std::string& name = static_cast<const PDFObjectName*>(type)->GetName();
  return name == "Sig" || name == "DocTimeStamp";
}

void SettleContentsString(PDFObjectDictionary& dictionary, IStringDecryptor* decryptor, std::int32_t number,
                          std::uint16_t generation) {
  PDFObject* contents = dictionary.Get("Contents");
  // Exactly a hexadecimal string: a placeholder is already settled.
  if (!contents || contents->GetType() != EPOT_HexString || dynamic_cast<PDFObjectHexSignature*>(contents)) return;
  auto& string = static_cast<PDFObjectHexString&>(*contents);
  if (IsSignatureDictionary(dictionary)) {
    // The placeholder is built from the bytes of `string` before Set puts it under the same key;
    // `string` is not touched afterwards.
    dictionary.Set("Contents", std::make_unique<PDFObjectHexSignature>(string.GetBytes()));
  } else if (decryptor) {
    decryptor->Decrypt(string, number, generation);
  }
}

}  // namespace Core
