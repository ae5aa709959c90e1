/*
 * Loads the library's function table on the first call and keeps the outcome, null included.
 */
#include "core/codecs/jpx/openjpeg_library.h"

#include <optional>

namespace Core {

const OpenJpegLibrary* OpenJpeg() {
  static const std::optional<OpenJpegLibrary> loaded = Platform::LoadSystemLibrary<OpenJpegLibrary>("libopenjp2.so.7");
  return loaded ? &*loaded : nullptr;
}

}  // namespace Core
