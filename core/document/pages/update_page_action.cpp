/*
 * Refreshes the action's page, and does nothing when PageOf finds no page.
 */
#include "core/document/pages/update_page_action.h"

#include "core/document/pages/page_refresh.h"

namespace Core {

void UpdatePageAction::Apply(Document* document) {
  if (IDocumentPage* page = PageOf(document, page_)) RefreshPage(*page);
}

}  // namespace Core
