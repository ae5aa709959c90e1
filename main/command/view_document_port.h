#pragma once
// What the commands use of a document view's document: the document it shows, as the commands
// see a document and as the engine's document, and that document's controller.

namespace Core {
class Document;
}  // namespace Core

namespace Command {

class DocumentPort;
class DocumentControllerPort;

class ViewDocumentPort {
 public:
  virtual ~ViewDocumentPort() = default;
  virtual DocumentPort* GetDocument() = 0;
  virtual DocumentControllerPort* GetDocumentController() = 0;
  // The engine's document the view shows, for the commands that work on it as a whole (text
  // recognition, form data, the calculation order, signatures); null without one.
  virtual Core::Document* GetCoreDocument() const { return nullptr; }
};

}  // namespace Command
