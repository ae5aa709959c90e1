/*
 * Loads jbig2dec once, on the first call; a failed load is kept too.
 */
#include "core/codecs/jbig2/jbig2_library.h"

#include <optional>

namespace Core {

const Jbig2Library* Jbig2() {
  static const std::optional<Jbig2Library> loaded = Platform::LoadSystemLibrary<Jbig2Library>("libjbig2dec.so.0");
  return loaded ? &*loaded : nullptr;
}

}  // namespace Core
