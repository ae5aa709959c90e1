#pragma once
// A value that crosses between a page's controls and behaviours and the program: undefined, null,
// a boolean, an integer, a 64-bit integer (times and sizes), a floating value or a text.

#include <cstdint>
#include <string>
#include <variant>

namespace Panekit::Engine {

struct Undefined {
  bool operator==(const Undefined&) const = default;
};
struct Null {
  bool operator==(const Null&) const = default;
};

using HtmlValue = std::variant<Undefined, Null, bool, int, std::int64_t, double, std::wstring>;

inline bool IsUndefined(const HtmlValue& value) { return std::holds_alternative<Undefined>(value); }

}  // namespace Panekit::Engine
