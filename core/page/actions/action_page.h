#pragma once
// What the content actions share: the page object an action works on and the points they show
// after undo or redo. An action whose page is not in the document's list does nothing.

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "core/content/elements/graphics_object.h"
#include "core/document/pages/page_refresh.h"
#include "core/page/page/page.h"

namespace Core {

// The page object at the index, or null when the index is outside the page list.
inline Page* ActionPage(Document* document, int index) { return dynamic_cast<Page*>(PageOf(document, index)); }

// Runs `change` under the page's content lock, then refreshes the page (outside the lock: the
// render lock comes first); nothing happens when the page is not in the list.
template <class Change>
void ChangeContent(Document* document, int index, Change change) {
  Page* page = ActionPage(document, index);
  if (!page) return;
  {
    Page::ContentLock lock(*page);
    change(lock.GetContent());
  }
  RefreshPage(*page);
}

// The point (0.5, 0.5) of the unit square mapped through the matrix: the middle of an image.
inline Math::Point UnitCentre(const Math::Matrix& matrix) {
  Math::Point centre(0.5f, 0.5f);
  return matrix.TransformPoint(centre);
}

inline Math::Point CentreOf(const GraphicsObject& element) { return UnitCentre(element.GetParams().matrix); }

// The middle of a rectangle in page space (bottom-up), mapped through the matrix.
inline Math::Point RectangleCentre(const Math::Rectangle& rect, const Math::Matrix& matrix = {}) {
  Math::Point centre(rect.left + rect.GetWidth() / 2.0f, rect.bottom + rect.GetHeight() / 2.0f);
  return matrix.TransformPoint(centre);
}

}  // namespace Core
