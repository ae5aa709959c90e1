#include "core/fonts/cid/type0_cid_font_resource.h"

#include <stdexcept>

#include "core/fonts/faces/free_type.h"
#include "core/objects/base/core_exception.h"

namespace Core {

void Type0CIDFontResource::LoadFontProgram(const PDFObjectDictionary&, Repository*,
                                           const std::shared_ptr<FontDescription>& description) {
  switch (description->FontFileKind) {
    case EFPK_CIDFontType0C:
    case EFPK_OpenType:
      if (description->FontFile && GetFreeType()) SetFace(GetFreeType()->CreateFaceFromMemory(description->FontFile));
      break;
    case EFPK_None: SetProgramSource(2); break;
    default: throw CFont_Exception(ObjectError::CannotLoad, "Bad font file.");
  }
}

void Type0CIDFontResource::LoadEncoding(const std::shared_ptr<FontDescription>&, const PDFObject&, IObjectSource*) {
  throw std::runtime_error("CIDFontType0 cant have encoding. (CIDToGIDMap)");
}

}  // namespace Core
