#pragma once
// The services of a document that uses the whole engine: every resource kind (colour spaces,
// graphics states, XObjects, shadings, patterns, fonts, optional content), pages with their
// annotations, loader and renderers (one worker per processor), and the built-in appearances.
// The program's documents and the command-line benchmark open files with it; callers change what
// they need afterwards (a renderer with a set number of workers, say).

#include "core/document/document/document_services.h"

namespace Core {

DocumentServices EngineServices();

}  // namespace Core
