#include "cairo_print/cairo_library.h"

#include <optional>

#include "base/error_texts.h"
#include "graphics/exception.h"
#include "platform/system_library.h"

namespace Graphics {

const CairoLibrary& Cairo() {
  static const std::optional<CairoLibrary> loaded = []() -> std::optional<CairoLibrary> {
    void* library = Platform::OpenSystemLibrary("libcairo.so.2");
    if (!library) return std::nullopt;
    CairoLibrary cairo;
    bool complete = true;
#define KELO_CAIRO_BIND(name) complete = Platform::BindExport(library, #name, cairo.name) && complete;
    KELO_CAIRO_FUNCTIONS(KELO_CAIRO_BIND)
#undef KELO_CAIRO_BIND
    if (!complete) return std::nullopt;
    return cairo;
  }();
  if (!loaded) throw Exception(ErrorText::FailedToLoadLibrary);
  return *loaded;
}

}  // namespace Graphics
