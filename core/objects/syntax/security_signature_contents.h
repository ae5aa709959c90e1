#pragma once
// The one string that encryption leaves alone: the hexadecimal Contents of a signature
// dictionary, which holds the signature over the file's bytes as they stand. Which dictionary
// holds it is known only once the whole dictionary has been read, so the parser keeps any
// hexadecimal Contents as stored until the dictionary ends and then settles it here.

#include <cstdint>

#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/syntax/object_parser_decryptor.h"

namespace Core {

// A signature or document time-stamp dictionary: it has a ByteRange, and a Type, when it has
// one, of Sig or DocTimeStamp.
bool IsSignatureDictionary(const PDFObjectDictionary& dictionary);

// For a dictionary just parsed: a hexadecimal Contents of a signature dictionary becomes a
// signature contents placeholder, which is neither decrypted nor encrypted; anywhere else it is
// decrypted (when there is a decryptor) like every other string.
void SettleContentsString(PDFObjectDictionary& dictionary, IStringDecryptor* decryptor, std::int32_t number,
                          std::uint16_t generation);

}  // namespace Core
