#pragma once
// What the edit tools use of a view's document to select page content (images, drawings, clips,
// text blocks): the core document while it is loaded. The view's binding implements it.

namespace Core {
class Document;
}

namespace Tools {

class PageContentServices {
 public:
  virtual ~PageContentServices() = default;
  // Null while no document is loaded.
  virtual Core::Document* GetDocument() = 0;
};

}  // namespace Tools
