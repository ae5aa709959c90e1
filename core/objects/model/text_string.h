#pragma once
// PDF text strings: the bytes of a string object read as text and text written as bytes.
// Bytes after FE FF are UTF-16BE, after FF FE UTF-16LE, all others PDFDocEncoding. Text is
// written in PDFDocEncoding when every character has a byte there, else as FE FF and UTF-16BE.

#include <string>
#include <string_view>

namespace Core {

// Never fails: an odd last byte of UTF-16 is dropped, a lone surrogate becomes U+FFFD.
std::wstring DecodeTextString(std::string_view bytes);

// The empty text gives no bytes. Characters beyond Unicode or in the surrogate range are written
// as U+FFFD.
std::string EncodeTextString(std::wstring_view text);

// The PDFDocEncoding byte of a character, or -1 when the encoding has none.
int PdfDocEncodingByte(char32_t c);

}  // namespace Core
