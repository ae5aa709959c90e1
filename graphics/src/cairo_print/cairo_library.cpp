#include "cairo_print/cairo_library.h"

#include <optional>

#include "base/error_texts.h"
#include "graphics/exception.h"
#include "platform/system_library.h"

namespace Graphics {

const CairoLibrary& Cairo() {
  static const std::optional<CairoLibrary> loaded = Platform::LoadSystemLibrary<CairoLibrary>("libcairo.so.2");
  if (!loaded) throw Exception(ErrorText::FailedToLoadLibrary);
  return *loaded;
}

}  // namespace Graphics
