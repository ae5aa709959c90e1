#pragma once
// The print server's client library (libcups), opened on the first call to the print server
// rather than linked: with the TLS, Kerberos, service-discovery and bus libraries it brings it
// costs every process about twenty libraries and several megabytes at start, for printing that
// most runs never do. The print server layer calls it through this table.

#include <cups/cups.h>

#include "platform/system_library.h"

namespace Platform {

#define KELO_CUPS_FUNCTIONS(X) \
  X(cupsAddIntegerOption)      \
  X(cupsAddOption)             \
  X(cupsCancelJob2)            \
  X(cupsCopyDestInfo)          \
  X(cupsCreateJob)             \
  X(cupsDoRequest)             \
  X(cupsFinishDocument)        \
  X(cupsFreeDestInfo)          \
  X(cupsFreeDests)             \
  X(cupsFreeJobs)              \
  X(cupsFreeOptions)           \
  X(cupsGetDestMediaByIndex)   \
  X(cupsGetDestMediaCount)     \
  X(cupsGetDestMediaDefault)   \
  X(cupsGetDests2)             \
  X(cupsGetJobs2)              \
  X(cupsGetNamedDest)          \
  X(cupsGetOption)             \
  X(cupsLastError)             \
  X(cupsPrintFile2)            \
  X(cupsSetDests2)             \
  X(cupsStartDocument)         \
  X(cupsUser)                  \
  X(cupsWriteRequestData)      \
  X(ippAddInteger)             \
  X(ippAddString)              \
  X(ippAddStrings)             \
  X(ippDelete)                 \
  X(ippFindAttribute)          \
  X(ippFirstAttribute)         \
  X(ippGetGroupTag)            \
  X(ippGetInteger)             \
  X(ippGetName)                \
  X(ippGetStatusCode)          \
  X(ippGetString)              \
  X(ippNewRequest)             \
  X(ippNextAttribute)          \
  X(pwgMediaForLegacy)         \
  X(pwgMediaForPPD)            \
  X(pwgMediaForPWG)

struct CupsLibrary {
#define KELO_CUPS_POINTER(name) decltype(&::name) name = nullptr;
  KELO_CUPS_FUNCTIONS(KELO_CUPS_POINTER)
#undef KELO_CUPS_POINTER
  bool Bind(void* library) { return true KELO_CUPS_FUNCTIONS(KELO_BIND_SYSTEM_EXPORT); }
};

// The opened library, or null when it cannot be opened or lacks a function (the print server then
// answers as one that cannot be reached).
const CupsLibrary* LoadCupsLibrary();

}  // namespace Platform
