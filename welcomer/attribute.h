#pragma once
// The numbered links of a topic page: "a#first" is 1, up to "a#tenth", 10.

namespace Welcomer::Attribute {

enum Id { first = 1, second, third, fourth, fifth, sixth, seventh, eighth, ninth, tenth };

}  // namespace Welcomer::Attribute
