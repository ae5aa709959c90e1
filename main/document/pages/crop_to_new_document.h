#pragma once
// The snapshot's PDF answer: under the progress dialog the job cuts the request's copy down to
// its areas; after a cancel the user keeps the pages completed or drops them; the result is saved
// over the copy, which then opens as a new, unsaved document titled "Snapshot" and its running
// number and is removed when that document closes. When nothing opens the copy is removed at
// once. GUI thread only.

#include "main/document/pages/crop_request.h"
#include "main/document/pages/croped_document_creator.h"

namespace Platform::Ui {
class Window;
}

namespace Documents {

class DocumentUi;

// True when the new document opened.
bool CropToNewDocument(CropRequest request, DocumentUi& ui, CropedDocumentCreator::DocumentMaker make,
                       Platform::Ui::Window* owner);

}  // namespace Documents
