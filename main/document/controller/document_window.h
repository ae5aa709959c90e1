#pragma once
// The window of an open document (a child frame with its view), made by the frame for a document
// that is being opened and destroyed with the document's controller. Tests stand in for it.

#include <memory>

namespace Documents {

class DocumentController;

class DocumentWindow {
 public:
  virtual ~DocumentWindow() = default;
  // Brings the window to the front of the document area.
  virtual void Activate() = 0;
  // The document's title or state changed.
  virtual void RefreshTitle() = 0;
};

class DocumentWindowFactory {
 public:
  virtual ~DocumentWindowFactory() = default;
  // A maximised window over the controller's document, its views added to the controller; null
  // when none can be made.
  virtual std::unique_ptr<DocumentWindow> CreateWindow(const std::shared_ptr<DocumentController>& controller) = 0;
};

}  // namespace Documents
