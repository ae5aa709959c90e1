#pragma once
// A second module for the tests: it creates and destroys library objects on its side of a module
// boundary. Its own plain allocations come from a heap of its own whose blocks the rest of the
// process cannot free, so an object that crossed the boundary survives only if the library's
// allocation operators served it.

#include <memory>

#include "graphics/brush.h"
#include "graphics/geometry.h"

#define CROSS_MODULE_API __attribute__((visibility("default")))

namespace CrossModule {

// A closed 10 x 10 square, created here.
CROSS_MODULE_API Graphics::Geometry* CreateSquare();
// Deletes a geometry here, whoever created it.
CROSS_MODULE_API void DestroyGeometry(Graphics::Geometry* geometry);
// A solid brush created here and handed out by shared pointer.
CROSS_MODULE_API std::shared_ptr<Graphics::Brush> CreateSharedBrush();
// Whether this module's plain `new` uses its own heap (so that the tests prove something).
CROSS_MODULE_API bool PlainNewUsesOwnHeap();

}  // namespace CrossModule
