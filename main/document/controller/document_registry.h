#pragma once
// The open documents, each with its one controller. While a document opens, its controller sits
// in the opening slot, so that the document can find it before it is registered. Look-ups and
// changes of the map hold the lock; opening is the GUI thread's.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Documents {

class DocumentController;
class PDFDocument;

class DocumentRegistry {
 public:
  // Makes the document of `controller` and loads it; null when nothing opened.
  using OpenFunction = std::function<PDFDocument*(const std::shared_ptr<DocumentController>& controller)>;
  using ControllerFactory = std::function<std::shared_ptr<DocumentController>()>;

  explicit DocumentRegistry(ControllerFactory factory) : factory_(std::move(factory)) {}

  // The controller of the opened document (the registered one when the document was open
  // already); null when the open function gave nothing. Raises std::logic_error during another
  // open; an exception of the open function passes on, and no controller stays behind.
  std::shared_ptr<DocumentController> Open(const OpenFunction& open);

  // The document's controller; for null, the controller being opened.
  std::shared_ptr<DocumentController> GetDocumentController(const PDFDocument* document) const;
  void Unregister(const PDFDocument* document);
  // Told of each document as it leaves the registry (it still exists then).
  std::function<void(const std::shared_ptr<DocumentController>& controller)> onUnregister;
  // The open documents' controllers, in no particular order.
  std::vector<std::shared_ptr<DocumentController>> Documents() const;

 private:
  ControllerFactory factory_;
  mutable std::mutex lock_;
  std::map<const PDFDocument*, std::shared_ptr<DocumentController>> documents_;
  std::shared_ptr<DocumentController> opening_;
};

}  // namespace Documents
