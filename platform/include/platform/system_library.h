#pragma once
// Libraries of the system opened when a feature first needs them rather than linked: a library
// that most runs never call (the print server's client, the print back end's vector drawing) would
// otherwise be mapped and relocated by every process at start, with all the libraries it brings.
//
// A feature keeps a table of the functions it calls, each a pointer of the function's own type,
// and a Bind that binds them all:
//   struct CupsLibrary {
//     decltype(&::cupsUser) cupsUser = nullptr; ...
//     bool Bind(void* library) { return true KELO_BIND_SYSTEM_EXPORT(cupsUser) ...; }
//   };
//   static const std::optional<CupsLibrary> cups = LoadSystemLibrary<CupsLibrary>("libcups.so.2");

#include <optional>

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

// One step of a table's Bind: `&& BindExport(library, "name", name)`, for a list of names.
#define KELO_BIND_SYSTEM_EXPORT(name) &&::Platform::BindExport(library, #name, name)

// The table `Table::Bind` fills from the library `soname`; nothing when the library cannot be
// opened or lacks one of the table's functions.
template <typename Table>
std::optional<Table> LoadSystemLibrary(const char* soname) {
  void* library = OpenSystemLibrary(soname);
  Table table;
  if (!library || !table.Bind(library)) return std::nullopt;
  return table;
}

}  // namespace Platform
