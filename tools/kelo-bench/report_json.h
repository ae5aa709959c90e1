#pragma once
// The JSON of kelo-bench's reports, written by nlohmann-json: objects keep their keys in the order
// they are set, numbers come to two decimals, strings are UTF-8.

#include <nlohmann/json.hpp>

#include <string>

#include "common/math/rectangle.h"

namespace KeloBench {

using Json = nlohmann::ordered_json;

// `value` to two decimals, rounded as printf's "%.2f" rounds it.
Json Number(float value);
// [left, bottom, right, top].
Json Box(const Math::Rectangle& r);
// A wide string as UTF-8.
Json Text(const std::wstring& text);
// The value on one line; bytes that are no UTF-8 become U+FFFD rather than an error.
std::string JsonLine(const Json& value);

}  // namespace KeloBench
