#pragma once
// The root from which selections start: a document whose whole page is searched, or one element
// of it. Views and behaviours derive from it.

#include <memory>
#include <string>

#include "panekit/dom/jquery_object.h"

namespace jquery {

class host {
 public:
  host() = default;
  explicit host(const std::shared_ptr<Panekit::Engine::HtmlDocument>& document);
  explicit host(const Element& root);

  void set_document(const std::shared_ptr<Panekit::Engine::HtmlDocument>& document);
  // Replaces the root; when no document is set yet, takes the root's.
  void set_root(const Element& root);
  // The root element; null when none.
  Element ElRoot() const;

  // The matches under the root, or under the page's root element when no root is set.
  object query(const std::string& selector) const;
  // The page's element of that id; empty when there is none.
  object query(Panekit::Engine::ElementId uid) const;

 private:
  std::weak_ptr<Panekit::Engine::HtmlDocument> document_;
  Element root_;
};

}  // namespace jquery
