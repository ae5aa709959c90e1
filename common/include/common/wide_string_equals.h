#pragma once
// Equality of two wide C strings of the command line, either of which may be missing.

namespace Common {

// Two null strings are equal, a null and a non-null one are not; otherwise character by character
// up to and including the terminating zero.
bool WideStringEquals(const wchar_t* first, const wchar_t* second);

}  // namespace Common
