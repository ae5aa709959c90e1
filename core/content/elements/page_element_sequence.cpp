/*
 * Passes each operation on to the children and, for moves and removal, hands owned elements
 * between nested sequences. Painting runs from first to last, so later children lie on top.
 * Searches identify an element by its address and go down only into children that AsGroup accepts.
 * Moves take the element out with TakeChild and put it back with Insert or Append, so one sequence
 * owns it at a time.
 */
#include "core/content/elements/page_element_sequence.h"

#include "core/content/elements/editable_page_element_visitor.h"
#include "core/content/elements/page_element_visitor.h"
#include "graphics/geometry.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"

namespace Core {
namespace {

// Alpha 108, red 65, green 155, blue 234.
constexpr std::uint32_t kSelectionArgb = 0x6C419BEA;

// The flag is checked before the static_cast, which relies on every element that reports itself as
// a marked-content group being a PageElementSequence.
PageElementSequence* AsGroup(PageElement* element) {
  return element && element->IsMarkedContentGroup() ? static_cast<PageElementSequence*>(element) : nullptr;
}

}  // namespace

PageElementSequence::~PageElementSequence() = default;

// The caller may pass a null `hit` to learn only whether something was hit; otherwise it is
// cleared first, so a miss leaves null.
bool PageElementSequence::HitTest(const Math::Point& point, PageElement** hit) {
  if (hit) *hit = nullptr;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    PageElement* found = nullptr;
    if ((*it)->HitTest(point, &found)) {
      if (hit) *hit = found;
      // A child that claims the hit but names no element still ends the search, and the result is
      // then false.
      return found != nullptr;
    }
  }
  return false;
}

void PageElementSequence::Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written,
                                PDFFile* file) {
  // The same `written` goes to each child by reference, so a change one child makes to it is seen
  // by the next.
  for (const auto& child : children_) child->Write(out, resources, written, file);
}

void PageElementSequence::Draw(const DrawContext& context, const bool& cancel) {
  for (const auto& child : children_) {
    // `cancel` is a reference, so a change made while a child draws is noticed before the next one
    // starts.
    if (cancel) return;
    child->Draw(context, cancel);
  }
}

void PageElementSequence::DrawSelection(std::shared_ptr<Graphics::RenderTarget> target) {
  const auto geometry = GetSelectionGeometry();
  if (!target || !geometry || geometry->IsEmpty()) return;
  target->FillGeometry(geometry, std::make_shared<Graphics::SolidBrush>(kSelectionArgb));
}

// The result is never null: with no children, or only empty ones, it is an empty geometry.
std::shared_ptr<Graphics::Geometry> PageElementSequence::GetSelectionGeometry() {
  auto accumulated = std::make_shared<Graphics::Geometry>();
  for (const auto& child : children_) {
    const auto geometry = child->GetSelectionGeometry();
    if (!geometry || geometry->IsEmpty()) continue;
    auto combined = std::make_shared<Graphics::Geometry>();
    // The union goes into a fresh object, so `accumulated` is never both operand and result.
    accumulated->Combine(geometry, Graphics::Matrix::Identity(), Graphics::CombineMode::Union, 0.25f, combined);
    accumulated = combined;
  }
  return accumulated;
}

Math::Rectangle PageElementSequence::GetBoundingRect() {
  Math::Rectangle bounds;
  for (const auto& child : children_) bounds.Union(child->GetBoundingRect());
  return bounds;
}

void PageElementSequence::Accept(EditablePageElementVisitor& visitor) { visitor.VisitSequence(*this); }

void PageElementSequence::Accept(PageElementVisitor& visitor) const { visitor.VisitSequence(*this); }

// A null element is ignored. With three children, index 1 puts the element second and index 9 is
// cut to 3, which appends.
void PageElementSequence::Insert(std::unique_ptr<PageElement> element, std::size_t index) {
  if (!element) return;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())),
                   std::move(element));
}

// Returns the child count when the element is not a direct child, so callers compare the result
// with the size.
std::size_t PageElementSequence::IndexOf(const PageElement* element) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == element) return i;
  }
  return children_.size();
}

PageElementSequence* PageElementSequence::FindParent(const PageElement* element) {
  if (!element) return nullptr;
  // Direct children are checked before any group is entered.
  if (IndexOf(element) < children_.size()) return this;
  for (const auto& child : children_) {
    if (PageElementSequence* group = AsGroup(child.get())) {
      if (PageElementSequence* parent = group->FindParent(element)) return parent;
    }
  }
  return nullptr;
}

// The index must be below the child count. The pointer is moved out before the erase, which would
// otherwise destroy the element.
std::unique_ptr<PageElement> PageElementSequence::TakeChild(std::size_t index) {
  auto taken = std::move(children_[index]);
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  return taken;
}

std::unique_ptr<PageElement> PageElementSequence::Remove(const PageElement* element) {
  PageElementSequence* parent = FindParent(element);
  return parent ? parent->TakeChild(parent->IndexOf(element)) : nullptr;
}

// Works by unpacking and repacking groups until the element has passed one other. With [G[a, E],
// b], E first leaves G, giving [G[a], E, b], then swaps with b and the result is true. On false
// the element may still have left its group.
bool PageElementSequence::MoveElementForward(const PageElement* element) {
  if (!element || element->IsMarkedContentGroup()) return false;
  if (children_.empty() || children_.back().get() == element) return false;
  std::size_t i = 0;
  while (i < children_.size()) {
    if (PageElementSequence* group = AsGroup(children_[i].get())) {
      if (!group->Contains(element)) {
        ++i;
        continue;
      }
      // After false the element is a direct child of the group, even if it started deeper, so
      // IndexOf finds it below.
      if (group->MoveElementForward(element)) return true;
      // The element is now the group's last: it leaves the group, still not past anything.
      Insert(group->TakeChild(group->IndexOf(element)), i + 1);
      // The element is now the last child here and has nothing to pass; an enclosing call may
      // carry it further out.
      if (i + 1 == children_.size() - 1) return false;
      ++i;
      continue;
    }
    if (children_[i].get() == element) {
      if (i + 1 >= children_.size()) return false;
      PageElementSequence* next = AsGroup(children_[i + 1].get());
      if (!next || next->children_.empty()) {
        std::swap(children_[i], children_[i + 1]);
        return true;
      }
      // `next` stays valid when TakeChild shifts the vector, since only the owning pointers move.
      // From [E, G[x]] this gives [G[E, x]], and the call below makes it [G[x, E]].
      next->Insert(TakeChild(i), 0);
      if (next->MoveElementForward(element)) return true;
      // Look at the group again, which now holds the element.
      continue;
    }
    ++i;
  }
  return false;
}

// Mirror of MoveElementForward: [b, G[E, a]] becomes [b, E, G[a]] and then [E, b, G[a]].
bool PageElementSequence::MoveElementBackward(const PageElement* element) {
  if (!element || element->IsMarkedContentGroup()) return false;
  if (children_.empty() || children_.front().get() == element) return false;
  std::size_t i = 0;
  while (i < children_.size()) {
    if (PageElementSequence* group = AsGroup(children_[i].get())) {
      if (!group->Contains(element)) {
        ++i;
        continue;
      }
      if (group->MoveElementBackward(element)) return true;
      // The element is now the group's first: it leaves the group, still not past anything.
      Insert(group->TakeChild(group->IndexOf(element)), i);
      if (i == 0) return false;
      // The element now sits at i, in front of its old group, so the same index is looked at
      // again.
      continue;
    }
    if (children_[i].get() == element) {
      if (i == 0) return false;
      PageElementSequence* previous = AsGroup(children_[i - 1].get());
      if (!previous || previous->children_.empty()) {
        std::swap(children_[i], children_[i - 1]);
        return true;
      }
      // Entering from behind puts the element last: [G[a, b], E] becomes [G[a, b, E]], then [G[a,
      // E, b]].
      previous->Append(TakeChild(i));
      if (previous->MoveElementBackward(element)) return true;
      --i;
      continue;
    }
    ++i;
  }
  return false;
}

}  // namespace Core
