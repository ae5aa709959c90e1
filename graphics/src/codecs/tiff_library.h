#pragma once
// libtiff, opened when a TIFF image is first read or written rather than linked: with the WebP,
// LERC, JBIG and compression libraries it brings it costs every process half a dozen libraries at
// start, for a format that most runs never meet. The TIFF codec calls it through this table.

#include <tiffio.h>

#include "platform/system_library.h"

namespace Graphics {

#define KELO_TIFF_FUNCTIONS(X)            \
  X(TIFFClose)                            \
  X(TIFFDefaultStripSize)                 \
  X(TIFFFlush)                            \
  X(TIFFGetField)                         \
  X(TIFFGetFieldDefaulted)                \
  X(TIFFIsTiled)                          \
  X(TIFFNumberOfDirectories)              \
  X(TIFFNumberOfStrips)                   \
  X(TIFFNumberOfTiles)                    \
  X(TIFFOpenExt)                          \
  X(TIFFOpenOptionsAlloc)                 \
  X(TIFFOpenOptionsFree)                  \
  X(TIFFOpenOptionsSetErrorHandlerExtR)   \
  X(TIFFOpenOptionsSetWarningHandlerExtR) \
  X(TIFFRGBAImageBegin)                   \
  X(TIFFRGBAImageEnd)                     \
  X(TIFFRGBAImageGet)                     \
  X(TIFFRGBAImageOK)                      \
  X(TIFFReadScanline)                     \
  X(TIFFScanlineSize)                     \
  X(TIFFSetDirectory)                     \
  X(TIFFSetField)                         \
  X(TIFFWriteScanline)

struct TiffLibrary {
#define KELO_TIFF_POINTER(name) decltype(&::name) name = nullptr;
  KELO_TIFF_FUNCTIONS(KELO_TIFF_POINTER)
#undef KELO_TIFF_POINTER
  bool Bind(void* library) { return true KELO_TIFF_FUNCTIONS(KELO_BIND_SYSTEM_EXPORT); }
};

// The opened library; throws Exception (ErrorText::FailedToLoadLibrary) when it cannot be opened or
// lacks a function.
const TiffLibrary& Tiff();

}  // namespace Graphics
