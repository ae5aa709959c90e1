#pragma once
// fontconfig, which lists the installed fonts, opened on the first question about them rather than
// linked: a document with embedded fonts never asks, and every process would otherwise map and
// relocate the library and its XML parser at start. The installed-font source calls it through
// this table.

#include <fontconfig/fontconfig.h>

#include "platform/system_library.h"

namespace Platform {

#define KELO_FONTCONFIG_FUNCTIONS(X) \
  X(FcCharSetAddChar)                \
  X(FcCharSetCreate)                 \
  X(FcCharSetDestroy)                \
  X(FcCharSetHasChar)                \
  X(FcConfigGetCurrent)              \
  X(FcConfigGetFontDirs)             \
  X(FcConfigSubstitute)              \
  X(FcDefaultSubstitute)             \
  X(FcFontList)                      \
  X(FcFontSetDestroy)                \
  X(FcFontSort)                      \
  X(FcInit)                          \
  X(FcObjectSetBuild)                \
  X(FcObjectSetDestroy)              \
  X(FcPatternAddCharSet)             \
  X(FcPatternAddString)              \
  X(FcPatternCreate)                 \
  X(FcPatternDestroy)                \
  X(FcPatternGetCharSet)             \
  X(FcPatternGetInteger)             \
  X(FcPatternGetString)              \
  X(FcPatternGetWithBinding)         \
  X(FcStrListDone)                   \
  X(FcStrListNext)

struct FontconfigLibrary {
#define KELO_FONTCONFIG_POINTER(name) decltype(&::name) name = nullptr;
  KELO_FONTCONFIG_FUNCTIONS(KELO_FONTCONFIG_POINTER)
#undef KELO_FONTCONFIG_POINTER
  bool Bind(void* library) { return true KELO_FONTCONFIG_FUNCTIONS(KELO_BIND_SYSTEM_EXPORT); }
};

// The opened library; throws std::runtime_error when it cannot be opened or lacks a function.
const FontconfigLibrary& Fontconfig();

}  // namespace Platform
