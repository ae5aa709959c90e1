#pragma once
// Readers of shading entries: the entry of a dictionary or of a stream's dictionary, required
// integers and arrays of numbers.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Core {

class IObjectSource;
class PDFObject;

class PDFObjectLoad {
 public:
  // The entry of a dictionary or a stream, unresolved; null for other objects or a missing key.
  static const PDFObject* GetEntry(const PDFObject& object, std::string_view key);
  // The value of an integer object, a reference resolved first. Raises CObjects_Exception
  // (code 22) "Error while loading shading" for a missing object, another type, or a value
  // outside 32 bits.
  static std::int32_t GetPDFObjectInt(const PDFObject* object, IObjectSource* file);
  // The numbers of an array (the array resolved, references inside it skipped); empty for a
  // missing object or one that is not an array.
  static std::vector<float> GetPDFObjectNumbers(const PDFObject* object, IObjectSource* file);
};

// "Error while loading shading" from the named loader (CObjects_Exception, code 22).
[[noreturn]] void ThrowShadingLoadError(const char* function);

}  // namespace Core
