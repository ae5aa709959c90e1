/*
 * Gathers pointers to a content tree's image elements by a depth-first walk that calls itself for
 * nested sequences.
 */
#include "core/page/page/collect_image_elements.h"

#include "core/content/elements/page_element_sequence.h"

namespace Core {

void CollectImageElements(const PageElementSequence& sequence, std::vector<PageElement*>& found) {
  for (std::size_t index = 0; index < sequence.GetCount(); ++index) {
    PageElement* element = sequence.GetChild(index);
    switch (element->GetKind()) {
      case EPEK_InlineImage:
      case EPEK_RasterImage: found.push_back(element); break;
      case EPEK_Sequence:
      case EPEK_BMC:
      // The cast is unchecked: a kind listed here must derive from PageElementSequence.
      case EPEK_BDC: CollectImageElements(static_cast<const PageElementSequence&>(*element), found); break;
      default: break;
    }
  }
}

}  // namespace Core
