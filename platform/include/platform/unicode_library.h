#pragma once
// ICU's common library, opened on the first call that needs it rather than linked: linked, it was
// mapped at every start with its thousands of names bound at once (about 600 KB resident before the
// first page), while only case folding, password preparation and the names of a font being subset
// call it. Callers go through this table: Platform::Unicode().u_foldCase(c, U_FOLD_CASE_DEFAULT).

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/usprep.h>
#include <unicode/ustring.h>

#include "platform/system_library.h"

namespace Platform {

#define KELO_UNICODE_FUNCTIONS(X) \
  X(u_foldCase)                   \
  X(u_strCaseCompare)             \
  X(u_strFromUTF32)               \
  X(u_strFromUTF8WithSub)         \
  X(u_strToUTF8)                  \
  X(ucnv_close)                   \
  X(ucnv_open)                    \
  X(ucnv_toUChars)                \
  X(usprep_close)                 \
  X(usprep_openByType)            \
  X(usprep_prepare)

// ICU's headers rename each function after the library's version (u_foldCase is u_foldCase_72), and
// the library exports it under that name: the name bound is the renamed one.
#define KELO_UNICODE_EXPORT_NAME(name) KELO_UNICODE_EXPORT_TEXT(name)
#define KELO_UNICODE_EXPORT_TEXT(name) #name
#define KELO_BIND_UNICODE_EXPORT(name) &&::Platform::BindExport(library, KELO_UNICODE_EXPORT_NAME(name), name)

struct UnicodeLibrary {
#define KELO_UNICODE_POINTER(name) decltype(&::name) name = nullptr;
  KELO_UNICODE_FUNCTIONS(KELO_UNICODE_POINTER)
#undef KELO_UNICODE_POINTER
  bool Bind(void* library) { return true KELO_UNICODE_FUNCTIONS(KELO_BIND_UNICODE_EXPORT); }
};

// The opened library, the one the headers describe; throws std::runtime_error when it cannot be
// opened or lacks a function.
const UnicodeLibrary& Unicode();

}  // namespace Platform
