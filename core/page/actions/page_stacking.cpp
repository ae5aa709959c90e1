/*
 * Changes the painting order by repeating single moves under one content lock, and invalidates the
 * page once the lock is released. Going forward ends when a move is refused; going back also ends
 * at a top-level index worked out before the first move.
 */
#include "core/page/actions/page_stacking.h"

#include <cstddef>

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/bmc_element.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/page/page/page.h"

namespace Core {
namespace {

bool IsArtifactGroup(const PageElement& element) {
  if (element.GetKind() == EPEK_BMC) return static_cast<const BMCElement&>(element).GetTag() == "Artifact";
  if (element.GetKind() == EPEK_BDC) return static_cast<const BDCElement&>(element).GetTag() == "Artifact";
  return false;
}

// The top-level index the element is sent back to.
std::size_t BackPlace(const PageElementSequence& content, bool oneLater) {
  // Stays 0 without an artifact group. In A S T P I C, with A the group, it becomes 1, or 2 with
  // oneLater.
  std::size_t place = 0;
  for (std::size_t i = 0; i < content.GetCount(); ++i) {
    if (IsArtifactGroup(*content.GetChild(i))) {
      place = i + 1;
      break;
    }
  }
  return oneLater ? place + 1 : place;
}

// The place can lie past the last element, as when the artifact group comes last, so the count is
// tested before GetChild.
bool StandsAt(const PageElementSequence& content, std::size_t index, const PageElement& element) {
  return index < content.GetCount() && content.GetChild(index) == &element;
}

}  // namespace

void BringToFront(Page& page, const PageElement& element) {
  {
    Page::ContentLock lock(page);
    PageElementSequence& content = lock.GetContent();
    while (content.MoveElementForward(&element)) {}
  }
  page.Invalidate();
}

void SendToBack(Page& page, const PageElement& element, bool oneLater) {
  {
    Page::ContentLock lock(page);
    PageElementSequence& content = lock.GetContent();
    const std::size_t place = BackPlace(content, oneLater);
    while (!StandsAt(content, place, element) && content.MoveElementBackward(&element)) {}
  }
  page.Invalidate();
}

}  // namespace Core
