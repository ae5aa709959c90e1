/*
 * Compares PDF strings and writes them in their two file forms. bytes_ holds the raw content, so
 * escapes and hexadecimal digits exist only in the output, and both Save methods batch their
 * writes to the buffer. The signature kind stores the output position in a record it shares with
 * its clones, then writes itself like other hexadecimal strings.
 */
#include "core/objects/model/pdf_object_string.h"

#include "core/objects/base/core_exception.h"
#include "core/objects/base/output_buffer.h"

namespace Core {

namespace {
constexpr char kHexDigits[] = "0123456789abcdef";
}  // namespace

void PDFObjectString::SetBytes(const void* data, std::size_t length) {
  if (!data || length == 0) {
    bytes_.clear();
  } else {
    bytes_.assign(static_cast<const char*>(data), length);
  }
}

bool PDFObjectString::IsEqual(const PDFObject* other) const {
  if (!other) return false;
  if (other == this) return true;
  if (other->GetType() != GetType()) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, "Core::PDFObjectString::IsEqual",
                    "Object type isn't Literal");
  }
  return static_cast<const PDFObjectString*>(other)->bytes_ == bytes_;
}

void PDFObjectLiteral::Save(OutputBuffer& out) {
  out.PutChar('(');
  // Index of the first byte not yet written. For a(b the loop writes a, then the escaped
  // parenthesis, and b goes out after the loop.
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    const char c = bytes_[i];
    char escaped;
    switch (c) {
      case '\n': escaped = 'n'; break;
      case '\r': escaped = 'r'; break;
      case '(':
      case ')':
      case '\\': escaped = c; break;
      default: continue;
    }
    if (i > runStart) out.Write(bytes_.data() + runStart, i - runStart);
    const char pair[2] = {'\\', escaped};
    out.Write(pair, 2);
    runStart = i + 1;
  }
  if (bytes_.size() > runStart) out.Write(bytes_.data() + runStart, bytes_.size() - runStart);
  out.PutChar(')');
}

PDFObjectHexString::PDFObjectHexString(const void* data, std::size_t length)
    : PDFObjectString(EPOT_HexString, std::string()) {
  SetBytes(data, length);
}

void PDFObjectHexString::Save(OutputBuffer& out) {
  out.PutChar('<');
  char chunk[512];
  std::size_t used = 0;
  for (const char byte : bytes_) {
    // Where char is signed, a byte such as 0xE9 would otherwise shift to a negative table index.
    const auto c = static_cast<unsigned char>(byte);
    chunk[used++] = kHexDigits[c >> 4];
    chunk[used++] = kHexDigits[c & 0xF];
    // Bytes add two digits each and the size is even, so the chunk fills exactly, after 256 bytes.
    if (used == sizeof chunk) {
      out.Write(chunk, used);
      used = 0;
    }
  }
  if (used) out.Write(chunk, used);
  out.PutChar('>');
}

void PDFObjectHexSignature::Save(OutputBuffer& out) {
  // Must come before the write, or the offset would lie past the string.
  position_->offset = out.GetPosition();
  PDFObjectHexString::Save(out);
}

std::unique_ptr<PDFObject> PDFObjectHexSignature::Clone() const {
  return std::unique_ptr<PDFObject>(new PDFObjectHexSignature(bytes_, position_));
}

}  // namespace Core
