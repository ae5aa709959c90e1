/*
 * Supplies the default hit test, which misses and leaves the output pointer unchanged.
 */
#include "core/content/elements/page_element.h"

namespace Core {

bool PageElement::HitTest(const Math::Point&, PageElement**) { return false; }

}  // namespace Core
