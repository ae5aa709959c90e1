/*
 * Counts each live handle as one use of its element in the document, while a weak pointer keeps
 * handles from holding the document alive; lookups check again that both still exist.
 */
#include "panekit/engine/element.h"

#include <utility>

namespace Panekit::Engine {

Element::Element(std::shared_ptr<HtmlDocument> document, ElementId id) {
  if (document == nullptr || !document->Exists(id)) return;
  document->Use(id);
  document_ = document;
  id_ = id;
}

Element::Element(const Element& other) {
  if (const auto document = other.document_.lock(); document != nullptr && document->Exists(other.id_)) {
    document->Use(other.id_);
    document_ = other.document_;
    id_ = other.id_;
  }
}

// The use moves along with the id: other is left with kNoElement, so its Release returns without
// calling Unuse.
Element::Element(Element&& other) noexcept
    : document_(std::move(other.document_)), id_(std::exchange(other.id_, kNoElement)) {}

// The by-value argument already holds its own use; after the swap its destructor releases the old
// one, which also covers self-assignment.
Element& Element::operator=(Element other) noexcept {
  std::swap(document_, other.document_);
  std::swap(id_, other.id_);
  return *this;
}

Element::~Element() { Release(); }

void Element::Release() {
  if (id_ == kNoElement) return;
  if (const auto document = document_.lock()) document->Unuse(id_);
  id_ = kNoElement;
  document_.reset();
}

std::shared_ptr<HtmlDocument> Element::Document() const {
  auto document = document_.lock();
  if (document == nullptr || !document->Exists(id_)) return nullptr;
  return document;
}

ElementId Element::Id() const {
  const auto document = document_.lock();
  return document != nullptr && document->Exists(id_) ? id_ : kNoElement;
}

Element Element::Sibling(ElementId id) const { return Element(document_.lock(), id); }

}  // namespace Panekit::Engine
