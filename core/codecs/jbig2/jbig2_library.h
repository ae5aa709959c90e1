#pragma once
// jbig2dec, opened when a JBIG2 image is first decoded rather than linked: most runs never meet
// one, and linked it was mapped and relocated at every start. The JBIG2 decoder calls it through
// this table.

#include <cstdint>
#include <cstdio>

// jbig2.h defines `inline` away when it is not a macro; keep it last and undo that.
#include <jbig2.h>
#ifdef inline
#undef inline
#endif

#include "platform/system_library.h"

namespace Core {

// jbig2_ctx_new is a macro over jbig2_ctx_new_imp, which checks the version it was built for.
#define KELO_JBIG2_FUNCTIONS(X) \
  X(jbig2_complete_page)        \
  X(jbig2_ctx_free)             \
  X(jbig2_ctx_new_imp)          \
  X(jbig2_data_in)              \
  X(jbig2_page_out)             \
  X(jbig2_release_page)

struct Jbig2Library {
#define KELO_JBIG2_POINTER(name) decltype(&::name) name = nullptr;
  KELO_JBIG2_FUNCTIONS(KELO_JBIG2_POINTER)
#undef KELO_JBIG2_POINTER
  bool Bind(void* library) { return true KELO_JBIG2_FUNCTIONS(KELO_BIND_SYSTEM_EXPORT); }
};

// The opened library; null when it cannot be opened or lacks a function.
const Jbig2Library* Jbig2();

}  // namespace Core
