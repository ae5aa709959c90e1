/*
 * Maps a font dictionary's Subtype to a class choice, then runs the caller's constructor for that
 * choice. Choosing only reads dictionaries and builds nothing, so it needs no repository or
 * FreeType library. Creating calls it first, so a malformed dictionary raises before any
 * constructor runs.
 */
#include "core/fonts/base/font_factory.h"

#include "core/document/document/repository.h"
#include "core/fonts/base/dictionary_getters.h"
#include "core/fonts/base/font_resource.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

FontClassChoice ChooseFontClass(const PDFObject& font, IObjectSource* file) {
  const PDFObjectDictionary& dictionary = DictionaryGetters::CastToDictionary(font, file);
  const std::string subtype = dictionary.GetSubtype(file);
  if (subtype == "Type1" || subtype == "MMType1") return {FontClass::Type1, 0};
  if (subtype == "TrueType") return {FontClass::TrueType, 0};
  if (subtype == "Type3") return {FontClass::Type3, 0};
  if (subtype == "Type0") {
    const PDFObjectArray& descendants = DictionaryGetters::GetArray(dictionary, file, "DescendantFonts");
    // An empty array has no descendant to read.
    if (descendants.Size() == 0) throw CFont_Exception(ObjectError::CannotLoad, "Empty DescendantFonts");
    // Only element 0 is looked at; further elements are ignored. A CIDFontType2 there gives
    // {Type0, 1}, and that 1 reaches the type0 constructor as its second argument.
    const PDFObjectDictionary& descendant = DictionaryGetters::CastToDictionary(*descendants.Get(0), file);
    const std::string kind = descendant.GetSubtype(file);
    if (kind == "CIDFontType0") return {FontClass::Type0, 0};
    if (kind == "CIDFontType2") return {FontClass::Type0, 1};
    throw CFont_Exception(ObjectError::CannotLoad, "Unknown Descendant Font");
  }
  return {FontClass::Type1, 0};
}

std::shared_ptr<FontResource> CreateFontResource(Repository& repository, CFree_Type* freeType, const PDFObject& font,
                                                 const FontConstructors& constructors) {
  const FontClassChoice choice = ChooseFontClass(font, repository.GetPDFFile());
  std::shared_ptr<FontResource> result;
  switch (choice.fontClass) {
    case FontClass::Type1:
      // Calling an empty std::function would throw std::bad_function_call, so an absent
      // constructor is skipped and the result stays null.
      if (constructors.type1) result = constructors.type1(freeType);
      break;
    case FontClass::TrueType:
      if (constructors.trueType) result = constructors.trueType(freeType);
      break;
    case FontClass::Type3:
      if (constructors.type3) result = constructors.type3(freeType);
      break;
    case FontClass::Type0:
      if (constructors.type0) result = constructors.type0(freeType, choice.descendantKind);
      break;
  }
  // The result is null both when the constructor is absent and when it returned null itself, so
  // the caller never receives a null font.
  if (!result) throw CFont_Exception(FontError::Unsupported, "Font kind not supported");
  return result;
}

}  // namespace Core
