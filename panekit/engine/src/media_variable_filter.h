#pragma once
// Page style sheets may guard rules with conditions on media variables the program sets, such as
// `@media locale == "fr" { ... }`, which a standard CSS parser drops. The filter decides those
// blocks itself: a block whose condition compares with == or != is kept (its rules unwrapped) when
// the condition holds and removed when not; every other @media block passes through untouched.

#include <map>
#include <string>
#include <string_view>

namespace Panekit::Engine {

using MediaVariables = std::map<std::string, std::string, std::less<>>;

std::string FilterMediaVariables(std::string_view css, const MediaVariables& variables);

// Whether a condition such as `locale == "fr" and theme != dark` holds. Terms: a name alone (set
// and not empty or "0"), `name == value`, `name != value`, `not term`, `( condition )`, joined by
// `and`, `or`, `&&`, `||`. Values are quoted texts, numbers or bare words. Unparsable: false.
bool MediaConditionHolds(std::string_view condition, const MediaVariables& variables);

}  // namespace Panekit::Engine
