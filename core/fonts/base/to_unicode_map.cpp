#include "core/fonts/base/to_unicode_map.h"

namespace Core {

// The CMap reader is not part of the fonts yet: no font has a ToUnicode map, and the encoding
// answers for every code.
std::shared_ptr<ToUnicodeMap> LoadToUnicodeMap(const PDFObject&, IObjectSource*) { return nullptr; }

}  // namespace Core
