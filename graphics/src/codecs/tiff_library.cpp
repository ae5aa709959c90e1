#include "codecs/tiff_library.h"

#include <optional>

#include "base/error_texts.h"
#include "graphics/exception.h"
#include "platform/system_library.h"

namespace Graphics {

const TiffLibrary& Tiff() {
  static const std::optional<TiffLibrary> loaded = []() -> std::optional<TiffLibrary> {
    void* library = Platform::OpenSystemLibrary("libtiff.so.6");
    if (!library) return std::nullopt;
    TiffLibrary tiff;
    bool complete = true;
#define KELO_TIFF_BIND(name) complete = Platform::BindExport(library, #name, tiff.name) && complete;
    KELO_TIFF_FUNCTIONS(KELO_TIFF_BIND)
#undef KELO_TIFF_BIND
    if (!complete) return std::nullopt;
    return tiff;
  }();
  if (!loaded) throw Exception(ErrorText::FailedToLoadLibrary);
  return *loaded;
}

}  // namespace Graphics
