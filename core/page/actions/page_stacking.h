#pragma once
// Moves one element of a page to the front or the back of the page's painting order, one step at
// a time through the marked-content groups (PageElementSequence::MoveElementForward/Backward),
// under the page's content lock; the page is drawn anew afterwards.

namespace Core {

class Page;
class PageElement;

// As far up as the element goes.
void BringToFront(Page& page, const PageElement& element);
// Down until the element stands right after the page's first top-level marked-content group
// tagged "Artifact" (with `oneLater`, one place after that; at the start when there is none), or
// until it goes no further: the page's background artifacts stay behind it.
void SendToBack(Page& page, const PageElement& element, bool oneLater);

}  // namespace Core
