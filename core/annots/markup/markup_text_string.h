#pragma once
// The text strings markup annotations write (author, subject, contents, rich text): plain bytes
// when every character is ASCII, else UTF-16BE with its byte-order mark. PDFDocEncoding's upper
// half is left aside: many readers take such bytes for raw bytes rather than text.

#include <memory>
#include <string_view>

namespace Core {

class PDFObjectLiteral;

std::unique_ptr<PDFObjectLiteral> MakeTextString(std::wstring_view text);

}  // namespace Core
