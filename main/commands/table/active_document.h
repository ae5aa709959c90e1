#pragma once
// The active view's document once it has finished loading.

#include "main/command/document_port.h"
#include "main/command/document_view_port.h"

namespace Commands {

inline DocumentPort* LoadedDocumentOf(DocumentViewPort* view) {
  DocumentPort* document = view ? view->GetDocument() : nullptr;
  return document && document->IsLoaded() ? document : nullptr;
}

}  // namespace Commands
