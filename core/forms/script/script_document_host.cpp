#include "core/forms/script/script_document_host.h"

#include "core/document/document/document.h"

namespace JavaScript {

int ScriptDocumentHost::GetPageCount() {
  Core::Document* document = GetDocument();
  return document ? document->GetPageCount() : 0;
}

}  // namespace JavaScript
