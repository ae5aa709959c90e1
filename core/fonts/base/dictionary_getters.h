#pragma once
// The typed reads that all font code does on font dictionaries, descriptors, encodings and CMaps.
// Each looks the key up in a dictionary (or a stream's dictionary), resolves the value through the
// file and checks its kind. An absent key, or a value that resolves to null, gives null, or for a
// required entry raises std::runtime_error "Dictionary have not entry: " and the key; a value of
// another kind raises "Bad object type". The results belong to the dictionary or to the file's
// object table.

#include <string_view>

namespace Core {

class IObjectSource;
class PDFObject;
class PDFObjectArray;
class PDFObjectDictionary;
class PDFObjectInt;
class PDFObjectName;
class PDFObjectNumber;
class PDFObjectStream;
class PDFObjectString;

class DictionaryGetters {
 public:
  // `holder` is a dictionary or a stream (its dictionary); anything else has no entries.
  static const PDFObjectName* GetName(const PDFObject& holder, IObjectSource* file, std::string_view key,
                                      bool required);
  // Always required: only an absent key counts as missing; a null value fails the kind test.
  static const PDFObjectName& GetName(const PDFObject& holder, IObjectSource* file, std::string_view key);
  static const PDFObjectDictionary* GetDictionary(const PDFObject& holder, IObjectSource* file, std::string_view key,
                                                  bool required);
  static const PDFObjectDictionary& GetDictionary(const PDFObject& holder, IObjectSource* file, std::string_view key);
  static const PDFObjectString* GetString(const PDFObject& holder, IObjectSource* file, std::string_view key,
                                          bool required);
  static const PDFObjectInt& GetInt(const PDFObject& holder, IObjectSource* file, std::string_view key);
  static const PDFObjectArray* GetArray(const PDFObject& holder, IObjectSource* file, std::string_view key,
                                        bool required);
  static const PDFObjectArray& GetArray(const PDFObject& holder, IObjectSource* file, std::string_view key);
  static const PDFObjectNumber* GetNumber(const PDFObject& holder, IObjectSource* file, std::string_view key,
                                          bool required);
  static const PDFObjectStream* GetStream(const PDFObject& holder, IObjectSource* file, std::string_view key,
                                          bool required);

  // The value of the key as stored (not resolved); null when absent or not a dictionary or stream.
  static const PDFObject* Lookup(const PDFObject& holder, std::string_view key);

  // Resolve and cast on their own: "Bad object type" for any other kind (a null object included).
  static const PDFObjectDictionary& CastToDictionary(const PDFObject& object, IObjectSource* file);
  static const PDFObjectString& CastToString(const PDFObject& object, IObjectSource* file);
  static const PDFObjectInt& CastToInt(const PDFObject& object, IObjectSource* file);
  static const PDFObjectArray& CastToArray(const PDFObject& object, IObjectSource* file);
  static const PDFObjectStream& CastToStream(const PDFObject& object, IObjectSource* file);
};

}  // namespace Core
