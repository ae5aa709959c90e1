#pragma once
// The one place where a failed read of a settings value turns into the caller's default, and a
// refused write into nothing.

#include <exception>
#include <new>

#include "common/win_ex.h"

namespace Common::Settings::Detail {

// A store that cannot be read (a missing key or value, a value of another type, a damaged or busy
// database) or a value that cannot be decoded gives `fallback`; running out of memory is no
// property of the stored value and goes on up.
template <class T, class Read>
T ReadOr(T fallback, Read&& read) {
  try {
    return read();
  } catch (const WinEx&) {
    return fallback;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    return fallback;
  }
}

// A write the store refuses is dropped without telling the user.
template <class Write>
void WriteQuietly(Write&& write) {
  try {
    write();
  } catch (const WinEx&) {}
}

}  // namespace Common::Settings::Detail
