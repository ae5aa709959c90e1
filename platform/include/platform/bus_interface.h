#pragma once
// What a service and its callers agree on for one interface on the session bus: where its object
// is reached and, for each method, the member name and the D-Bus signatures of its arguments and
// of its answer. Each interface declares these once, as constants, and both ends use them.

#include <array>
#include <cstddef>
#include <string_view>

namespace Platform {

// The service's well-known name, its object and the interface that the object answers.
struct BusInterface {
  const char* busName;
  const char* objectPath;
  const char* interface;
};

// A method as introspection lists it: "LoadClientSettings", in "s", out "s".
struct BusMethod {
  const char* name;
  const char* in;
  const char* out;
};

// Whether `rows` (each with a `method`) answer exactly the `declared` methods, in their order: a
// static_assert beside an object's table of handlers keeps the table to its declaration.
template <typename Row, std::size_t N, std::size_t M>
constexpr bool AnswersEachMethod(const std::array<Row, N>& rows, const std::array<BusMethod, M>& declared) {
  if (N != M) return false;
  for (std::size_t i = 0; i < N; ++i) {
    // A row left out of a table sized by the declaration is empty.
    if (rows[i].method.name == nullptr || std::string_view(rows[i].method.name) != declared[i].name) return false;
  }
  return true;
}

}  // namespace Platform
