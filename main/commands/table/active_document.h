#pragma once
// The active view's document once it has finished loading.

#include "main/command/actions/frame_accessors.h"
#include "main/command/document_port.h"
#include "main/command/view_document_port.h"

namespace Commands {

inline Command::DocumentPort* LoadedDocumentOf(Command::ViewDocumentPort* view) {
  Command::DocumentPort* document = view ? view->GetDocument() : nullptr;
  return document && document->IsLoaded() ? document : nullptr;
}

// The active view's document once loaded; null without a view.
inline Command::DocumentPort* LoadedActiveDocument() {
  Command::DocumentPort* document = Command::GetActiveDocument();
  return document && document->IsLoaded() ? document : nullptr;
}

}  // namespace Commands
