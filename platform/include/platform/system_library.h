#pragma once
// Libraries of the system opened when a feature first needs them rather than linked: a library
// that most runs never call (the print server's client, the print back end's vector drawing) would
// otherwise be mapped and relocated by every process at start, with all the libraries it brings.
//
// A feature keeps a table of the functions it calls, filled once:
//   void* library = OpenSystemLibrary("libcups.so.2");
//   bool complete = library && BindExport(library, "cupsUser", table.cupsUser) && ...;

namespace Platform {

// Opens the library `soname` for the rest of the process, found as the loader finds the libraries
// a program is linked with; null when it cannot be opened (the loader's reason goes to the
// diagnostic log). Never closed: such libraries keep threads, handlers and caches of their own.
void* OpenSystemLibrary(const char* soname);

// Sets `function` to the export `name` of `library`; false, leaving it null, when it has none.
void* SystemLibraryExport(void* library, const char* name);
template <typename Function>
bool BindExport(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(SystemLibraryExport(library, name));
  return function != nullptr;
}

}  // namespace Platform
