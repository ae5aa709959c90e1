#pragma once
// What a font needs of its ToUnicode CMap: the text of a code and the code of a character. The
// font keeps the map behind this interface, so the CMap reader stays its own concern.

#include <memory>
#include <string>
#include <string_view>

namespace Core {

class IObjectSource;
class PDFObject;

class ToUnicodeMap {
 public:
  virtual ~ToUnicodeMap() = default;
  // The UTF-16 text of a code; empty when the map lacks it.
  virtual std::u16string GetUnicode(std::string_view code) const = 0;
  // The code of a UTF-16 unit; empty when the map has none.
  virtual std::string GetCodeOfUnicode(char16_t unit) const = 0;

 protected:
  ToUnicodeMap() = default;
};

// Loads the ToUnicode entry's value (resolved, not null) as a CMap; empty when it cannot be
// loaded. Errors of the CMap reader pass through.
std::shared_ptr<ToUnicodeMap> LoadToUnicodeMap(const PDFObject& value, IObjectSource* file);

}  // namespace Core
