#pragma once
// The font factory: picks the font class by the font dictionary's Subtype and makes a new,
// unloaded font of it. The font kinds supply their constructors (FontConstructors); the choice
// itself is fixed here.

#include <cstdint>
#include <functional>
#include <memory>

namespace Core {

class CFree_Type;
class FontResource;
class IObjectSource;
class PDFObject;
class Repository;

enum class FontClass { Type1, TrueType, Type3, Type0 };

struct FontClassChoice {
  FontClass fontClass = FontClass::Type1;
  // For Type 0 fonts: 0 a CIDFontType0 descendant, 1 a CIDFontType2 one.
  std::int32_t descendantKind = 0;

  bool operator==(const FontClassChoice&) const = default;
};

// How each class is made; the CFree_Type is the font repository's, not owned by the font.
struct FontConstructors {
  std::function<std::shared_ptr<FontResource>(CFree_Type*)> type1;
  std::function<std::shared_ptr<FontResource>(CFree_Type*)> trueType;
  std::function<std::shared_ptr<FontResource>(CFree_Type*)> type3;
  std::function<std::shared_ptr<FontResource>(CFree_Type*, std::int32_t descendantKind)> type0;
};

// The class for the font object (resolved through the file): "Type1" and "MMType1" Type 1,
// "TrueType", "Type3", "Type0" by its first descendant's Subtype, any other Subtype Type 1.
// Raises std::runtime_error "Bad object type" for an object that is not a dictionary (and for a
// DescendantFonts that is not an array or whose first element is not a dictionary),
// "Dictionary have not entry: Subtype" / "...: DescendantFonts" for missing entries, "Empty
// DescendantFonts" for an empty array and "Unknown Descendant Font" for a descendant of another
// Subtype.
FontClassChoice ChooseFontClass(const PDFObject& font, IObjectSource* file);

// A new, unloaded font of the chosen class. Raises what ChooseFontClass raises, and
// CFont_Exception "Font kind not supported" when no constructor is given for the class.
std::shared_ptr<FontResource> CreateFontResource(Repository& repository, CFree_Type* freeType, const PDFObject& font,
                                                 const FontConstructors& constructors);

}  // namespace Core
