#pragma once
// One installed face: the names a PDF may ask for it by, its format and style, and where it is.

#include <cstdint>
#include <memory>
#include <string>

namespace Core {

class CFree_Type;
class FreeTypeFace;

struct SystemFontInfo {
  // 1 TrueType, 0 Type 1 or CFF.
  std::int32_t IsTrueType = 0;
  // TrueType: the PostScript name (the styled name when there is none); Type 1 and CFF: the full
  // name.
  std::string PostScriptName;
  // TrueType: family, then "," and what the full name adds, without spaces ("TimesNewRoman,Bold");
  // Type 1 and CFF: the full name.
  std::string StyledName;
  std::string FamilyName;
  std::string FilePath;
  // 0 regular, 1 bold, 2 italic, 3 bold italic.
  std::int32_t Style = 0;
  // The face's index in its file (a collection holds several).
  std::int32_t FaceIndex = 0;

  // Opens this very face of the file; empty when it cannot be opened.
  std::shared_ptr<FreeTypeFace> Open(CFree_Type& freeType) const;
};

}  // namespace Core
