/*
 * Starts FreeType and shuts it down; each face shares ownership of this object, so the shutdown
 * comes after that face's FT_Done_Face.
 */
#include "core/fonts/faces/free_type_library.h"

#include "core/objects/base/core_exception.h"

namespace Core {

FreeTypeLibrary::FreeTypeLibrary() {
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    KELO_CORE_THROW(CFont_Exception, FontError::FreeTypeInit, "Core::CFree_Type::CFree_Type",
                    "FreeType failed initialization");
  }
}

FreeTypeLibrary::~FreeTypeLibrary() {
  if (library_) FT_Done_FreeType(library_);
}

}  // namespace Core
