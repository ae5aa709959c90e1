#include "panekit/dom/jquery_host.h"

namespace jquery {

host::host(const std::shared_ptr<Panekit::Engine::HtmlDocument>& document) : document_(document) {}

host::host(const Element& root) : document_(root.Document()), root_(root) {}

void host::set_document(const std::shared_ptr<Panekit::Engine::HtmlDocument>& document) { document_ = document; }

void host::set_root(const Element& root) {
  root_ = root;
  if (document_.expired()) document_ = root.Document();
}

Element host::ElRoot() const { return root_.IsNull() ? Element() : root_; }

object host::query(const std::string& selector) const {
  if (!root_.IsNull()) return object(selector, object(root_));
  const auto document = document_.lock();
  if (document == nullptr) return object();
  return object(selector, object(Element(document, document->Root())));
}

object host::query(Panekit::Engine::ElementId uid) const {
  const auto document = document_.lock();
  if (document == nullptr) return object();
  return object(Element(document, uid));
}

}  // namespace jquery
