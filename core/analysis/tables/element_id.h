#pragma once
// The identity of a drawing in table search and in the table model: the address of its page
// element, kept at full width so that two drawings never share one. It is only compared, never
// turned back into a pointer.

#include <cstdint>
#include <set>

namespace Core {

class PageElement;

using ElementId = std::uintptr_t;
// Ordered and unique.
using ElementIds = std::set<ElementId>;

inline ElementId ElementIdOf(const PageElement* element) { return reinterpret_cast<ElementId>(element); }

}  // namespace Core
