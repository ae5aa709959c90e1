#pragma once
// The engine services every document window's document is made with: content parsing, fonts,
// colour spaces, images, shadings, patterns, optional content, and the page loader and renderers
// that fill its pages' pictures in the background.

#include "core/document/document/document_services.h"

namespace Documents {

Core::DocumentServices ProgramDocumentServices();

}  // namespace Documents
