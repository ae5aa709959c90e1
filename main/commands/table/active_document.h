#pragma once
// The active view's document once it has finished loading.

#include "main/command/document_port.h"
#include "main/command/view_tools_port.h"

namespace Commands {

inline Command::DocumentPort* LoadedDocumentOf(Command::ViewToolsPort* view) {
  Command::DocumentPort* document = view ? view->GetDocument() : nullptr;
  return document && document->IsLoaded() ? document : nullptr;
}

}  // namespace Commands
