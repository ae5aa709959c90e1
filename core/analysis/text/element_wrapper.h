#pragma once
// The handle under which table detection sees what a page shows: a phrase group, a page element
// taken whole or a vector image broken into segments, points and rectangles. Wrappers know their
// rectangle in page space and answer overlap questions against each other by double dispatch:
// Overlaps asks the other side the question of this side's kind.

#include <map>
#include <memory>
#include <set>

#include "common/math/rectangle.h"

namespace Core {

class PageElement;
class PageElementWrapper;
class PhrasesStoreWrapper;
class VectorImageWrapper;

class ElementWrapper {
 public:
  explicit ElementWrapper(int ordinal) : ordinal(ordinal) {}
  virtual ~ElementWrapper() = default;
  ElementWrapper(const ElementWrapper&) = delete;
  ElementWrapper& operator=(const ElementWrapper&) = delete;

  virtual bool OverlapsPhrases(const PhrasesStoreWrapper& other) const = 0;
  virtual bool OverlapsVectorImage(const VectorImageWrapper& other) const = 0;
  virtual bool OverlapsElement(const PageElementWrapper& other) const = 0;
  // The symmetric test that clients call.
  virtual bool Overlaps(const ElementWrapper& other) const = 0;
  virtual Math::Rectangle GetRect() const = 0;
  // Records the rectangle under the ordinal, unless the wrapper's element is excluded.
  virtual void StoreRect(std::map<int, Math::Rectangle>& rects, const std::set<const PageElement*>& excluded) const = 0;

  // The place of the source element in the order the extractor visited the page; all groups of
  // one text object share it.
  int ordinal;
};

// Ascending ordinal.
struct LessByOrdinal {
  bool operator()(const std::shared_ptr<ElementWrapper>& a, const std::shared_ptr<ElementWrapper>& b) const {
    return a->ordinal < b->ordinal;
  }
};

}  // namespace Core
