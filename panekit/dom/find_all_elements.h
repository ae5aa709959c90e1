#pragma once
// The selection primitive of the DOM wrapper: appends to `out` every element under `root` (the
// root itself included when it matches) that matches `selector`, in document order, each with its
// own count. `out` is not cleared first. A stale or null root, or a null selector, adds nothing.

#include <vector>

#include "panekit/engine/element.h"

namespace jquery {

void find_all_elements(const Panekit::Engine::Element& root, std::vector<Panekit::Engine::Element>& out,
                       const char* selector);

}  // namespace jquery
