#pragma once
// The extract command's operation: the extract dialog over the controller's loaded document, the
// extraction under a progress dialog, then the new file opened in the workspace, or "Extract pages
// failed" unless the user stopped it. The document itself is not changed.

namespace Platform::Ui {
class Window;
}

namespace Documents {

class DocumentController;

// `currentPage` 0-based.
void ExtractPagesToDocument(DocumentController& controller, int currentPage, Platform::Ui::Window* parent);

}  // namespace Documents
