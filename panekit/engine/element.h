#pragma once
// A counted reference to one element of a document: while it exists, an element out of the tree
// (created, cloned, detached) stays alive. It does not keep the document alive; once the document
// is gone, or the element is, the reference is stale and answers kNoElement.

#include <memory>

#include "panekit/engine/html_document.h"

namespace Panekit::Engine {

class Element {
 public:
  Element() = default;
  Element(std::shared_ptr<HtmlDocument> document, ElementId id);
  Element(const Element& other);
  Element(Element&& other) noexcept;
  Element& operator=(Element other) noexcept;
  ~Element();

  // The document, or null when it is gone or the reference is empty.
  std::shared_ptr<HtmlDocument> Document() const;
  // The id while the element still exists; kNoElement otherwise.
  ElementId Id() const;
  bool IsNull() const { return Id() == kNoElement; }
  explicit operator bool() const { return !IsNull(); }
  // Another element of the same document.
  Element Sibling(ElementId id) const;

  friend bool operator==(const Element& a, const Element& b) {
    return a.id_ == b.id_ && !a.document_.owner_before(b.document_) && !b.document_.owner_before(a.document_);
  }

 private:
  void Release();

  std::weak_ptr<HtmlDocument> document_;
  ElementId id_ = kNoElement;
};

}  // namespace Panekit::Engine
