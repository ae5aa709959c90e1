#pragma once
// What the page actions do after changing a page: its rendering is drawn anew and the next save
// writes it.

#include "core/document/document/document.h"

namespace Core {

// The page at the index, or null when the index is outside the list or there is no document.
inline IDocumentPage* PageOf(Document* document, int index) { return document ? document->GetPage(index) : nullptr; }

inline void RefreshPage(IDocumentPage& page) {
  page.Invalidate();
  page.SetModified(true);
}

}  // namespace Core
