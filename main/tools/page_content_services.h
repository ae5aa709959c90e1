#pragma once
// What the edit tools use of a view's document to select page content (images, drawings, clips,
// text blocks): the core document while it is loaded, and where a change they made is recorded.
// The view's binding implements it.

#include <memory>

namespace Core {
class Document;
class RollableAction;
}  // namespace Core

namespace Tools {

class PageContentServices {
 public:
  virtual ~PageContentServices() = default;
  // Null while no document is loaded.
  virtual Core::Document* GetDocument() = 0;
  // `step` has been applied to the document: recorded as one step of its undo history.
  virtual void RecordStep(std::unique_ptr<Core::RollableAction> step) = 0;
};

}  // namespace Tools
