#pragma once
// giflib, opened when a GIF image is first read or written rather than linked: most runs never meet
// one, and linked it was mapped and relocated at every start. The GIF codec calls it through this
// table.

#include <gif_lib.h>

#include "platform/system_library.h"

namespace Graphics {

#define KELO_GIF_FUNCTIONS(X) \
  X(DGifCloseFile)            \
  X(DGifExtensionToGCB)       \
  X(DGifGetExtension)         \
  X(DGifGetExtensionNext)     \
  X(DGifGetImageDesc)         \
  X(DGifGetLine)              \
  X(DGifGetRecordType)        \
  X(DGifOpen)                 \
  X(EGifCloseFile)            \
  X(EGifGCBToExtension)       \
  X(EGifOpen)                 \
  X(EGifPutExtension)         \
  X(EGifPutImageDesc)         \
  X(EGifPutLine)              \
  X(EGifPutScreenDesc)        \
  X(EGifSetGifVersion)        \
  X(GifFreeMapObject)         \
  X(GifMakeMapObject)

struct GifLibrary {
#define KELO_GIF_POINTER(name) decltype(&::name) name = nullptr;
  KELO_GIF_FUNCTIONS(KELO_GIF_POINTER)
#undef KELO_GIF_POINTER
  bool Bind(void* library) { return true KELO_GIF_FUNCTIONS(KELO_BIND_SYSTEM_EXPORT); }
};

// The opened library; throws Exception (ErrorText::FailedToLoadLibrary) when it cannot be opened or
// lacks a function.
const GifLibrary& Gif();

}  // namespace Graphics
