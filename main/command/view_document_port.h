#pragma once
// What the commands use of a document view's document: the document it shows, as the commands
// see a document, and that document's controller.

namespace Command {

class DocumentPort;
class DocumentControllerPort;

class ViewDocumentPort {
 public:
  virtual ~ViewDocumentPort() = default;
  virtual DocumentPort* GetDocument() = 0;
  virtual DocumentControllerPort* GetDocumentController() = 0;
};

}  // namespace Command
