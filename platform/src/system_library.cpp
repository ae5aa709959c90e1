#include "platform/system_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/diagnostic_log.h"

namespace Platform {

void* OpenSystemLibrary(const char* soname) {
  // RTLD_LOCAL: its symbols do not resolve those of libraries loaded after it.
  void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = ::dlerror();
    DiagnosticLog::Process().Write("platform", std::string("cannot load ") + soname + ": " + (reason ? reason : "?"));
  }
  return library;
}

void* SystemLibraryExport(void* library, const char* name) {
  return library && name ? ::dlsym(library, name) : nullptr;
}

}  // namespace Platform
