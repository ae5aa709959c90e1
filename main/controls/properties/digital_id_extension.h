#pragma once
// A digital-ID file keeps a name ending in ".pfx" or ".p12" (compared exactly, so ".PFX" does
// not count); any other path gets ".pfx" appended. Only the file name's part from its last dot
// counts: a dot in a folder name is no extension.

#include <string>

namespace Controls {

void EnsureDigitalIdExtension(std::wstring& path);

}  // namespace Controls
