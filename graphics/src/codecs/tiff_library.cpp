/*
 * Loads the function table on the first call and keeps the outcome: after a failed load, later
 * calls throw without trying again.
 */
#include "codecs/tiff_library.h"

#include <optional>

#include "base/error_texts.h"
#include "graphics/exception.h"
#include "platform/system_library.h"

namespace Graphics {

const TiffLibrary& Tiff() {
  static const std::optional<TiffLibrary> loaded = Platform::LoadSystemLibrary<TiffLibrary>("libtiff.so.6");
  if (!loaded) throw Exception(ErrorText::FailedToLoadLibrary);
  return *loaded;
}

}  // namespace Graphics
