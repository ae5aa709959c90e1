/*
 * Loads giflib once, on the first call, and keeps the outcome, so a failed load throws again on
 * later calls.
 */
#include "codecs/gif_library.h"

#include <optional>

#include "base/error_texts.h"
#include "graphics/exception.h"
#include "platform/system_library.h"

namespace Graphics {

const GifLibrary& Gif() {
  static const std::optional<GifLibrary> loaded = Platform::LoadSystemLibrary<GifLibrary>("libgif.so.7");
  if (!loaded) throw Exception(ErrorText::FailedToLoadLibrary);
  return *loaded;
}

}  // namespace Graphics
