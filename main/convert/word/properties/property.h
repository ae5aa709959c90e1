#pragma once
// The dialect a WordprocessingML writer speaks: the OOXML main part of the own package, or the
// Word 2003 XML that a driven word processor finishes. Only the element and attribute names that
// differ between the two are chosen here.

#include <cstdint>

#include "main/convert/word/package/global_context.h"

namespace Converter::WordConverter {

class Property {
 public:
  Property(std::int32_t version, bool package) : wordVersion(version), ownPackage(package) {}
  explicit Property(const GlobalContext& context) : Property(context.wordVersion, context.ownPackage) {}

  const wchar_t* HAnsiAttribute() const { return ownPackage ? L"w:hAnsi" : L"w:h-ansi"; }
  const wchar_t* EastAsiaAttribute() const { return ownPackage ? L"w:eastAsia" : L"w:fareast"; }
  const wchar_t* ComplexSizeElement() const { return ownPackage ? L"w:szCs" : L"w:sz-cs"; }
  const wchar_t* ComplexBoldElement() const { return ownPackage ? L"w:bCs" : L"w:b-cs"; }
  // "w:i-cs" is no OOXML element: strict readers reject the whole document for it.
  const wchar_t* ComplexItalicElement() const { return ownPackage ? L"w:iCs" : L"w:i-cs"; }
  const wchar_t* LineRuleAttribute() const { return ownPackage ? L"w:lineRule" : L"w:line-rule"; }
  const wchar_t* NextPageType() const { return ownPackage ? L"nextPage" : L"next-page"; }

  std::int32_t wordVersion;
  bool ownPackage;
};

}  // namespace Converter::WordConverter
