#pragma once
// The clipping list of an element that holds one: a painting element's (in its graphics state) or
// a text object's. Lists are shared between elements and never changed in place: a change gives
// the element a new list.

#include <memory>

namespace Core {

class CClipping;
class PageElement;

// Raises std::invalid_argument for an element that holds no clipping list.
std::shared_ptr<CClipping> GetClipping(PageElement& element);
void SetClipping(PageElement& element, std::shared_ptr<CClipping> clipping);

}  // namespace Core
