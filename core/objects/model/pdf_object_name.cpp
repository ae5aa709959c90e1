#include "core/objects/model/pdf_object_name.h"

#include "core/objects/base/core_exception.h"
#include "core/objects/base/output_buffer.h"

namespace Core {

namespace {
// Bytes a name must write as #xx: outside the printable range, or a delimiter or '#'.
constexpr bool NeedsEscape(unsigned char c) {
  if (c < 0x21 || c > 0x7E) return true;
  switch (c) {
    case '%':
    case '#':
    case '/':
    case '(':
    case ')':
    case '<':
    case '>':
    case '{':
    case '}':
    case '[':
    case ']': return true;
    default: return false;
  }
}

constexpr char kHexDigits[] = "0123456789abcdef";
}  // namespace

void PDFObjectName::WriteName(OutputBuffer& out, std::string_view bytes) {
  if (bytes.empty()) {
    out.Write("/ ", 2);
    return;
  }
  out.PutChar('/');
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (!NeedsEscape(c)) continue;
    if (i > runStart) out.Write(bytes.data() + runStart, i - runStart);
    const char escaped[3] = {'#', kHexDigits[c >> 4], kHexDigits[c & 0xF]};
    out.Write(escaped, 3);
    runStart = i + 1;
  }
  if (bytes.size() > runStart) out.Write(bytes.data() + runStart, bytes.size() - runStart);
}

void PDFObjectName::Save(OutputBuffer& out) { WriteName(out, bytes_); }

bool PDFObjectName::IsEqual(const PDFObject* other) const {
  if (!other) return false;
  if (other == this) return true;
  if (other->GetType() != EPOT_Name) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, "Core::PDFObjectName::IsEqual",
                    "Object type isn't Name");
  }
  return static_cast<const PDFObjectName*>(other)->bytes_ == bytes_;
}

}  // namespace Core
