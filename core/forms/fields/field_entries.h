#pragma once
// Reading the entries of a field dictionary by their types, each value resolved first; a missing
// entry or one of another type reads as nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Core {

class IObjectSource;
class PDFObject;
class PDFObjectLiteral;
class PDFObjectDictionary;

namespace FieldEntries {

// The entry resolved through the file; null when absent.
const PDFObject* Resolved(const PDFObjectDictionary& dictionary, std::string_view key, IObjectSource* file);
// A string (literal or hexadecimal) read as a PDF text string.
std::optional<std::wstring> Text(const PDFObjectDictionary& dictionary, std::string_view key, IObjectSource* file);
// A string's bytes; with `literalOnly` a hexadecimal string reads as nothing.
std::optional<std::string> Bytes(const PDFObjectDictionary& dictionary, std::string_view key, IObjectSource* file,
                                 bool literalOnly);
// A number, taken as an integer.
std::optional<std::int64_t> Integer(const PDFObjectDictionary& dictionary, std::string_view key, IObjectSource* file);
// A name's bytes.
std::optional<std::string> Name(const PDFObjectDictionary& dictionary, std::string_view key, IObjectSource* file);

// A text string for a field entry: ASCII as it is, any other text as UTF-16BE with its byte-order
// mark, which every reader decodes alike.
std::unique_ptr<PDFObjectLiteral> TextString(std::wstring_view text);

}  // namespace FieldEntries
}  // namespace Core
