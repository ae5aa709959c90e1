#include "main/convert/page_data.h"

#include "core/content/elements/page_element.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/page/page/page.h"

namespace Converter {

namespace {

void Collect(const Core::PageElementSequence& sequence, std::vector<const Core::PageElement*>& elements) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    const Core::PageElement* element = sequence.GetChild(i);
    switch (element->GetKind()) {
      case Core::EPEK_Sequence:
      case Core::EPEK_BMC:
      case Core::EPEK_BDC: Collect(static_cast<const Core::PageElementSequence&>(*element), elements); break;
      case Core::EPEK_TextObject:
      case Core::EPEK_VectorImage:
      case Core::EPEK_InlineImage:
      case Core::EPEK_RasterImage:
      case Core::EPEK_ShadingImage: elements.push_back(element); break;
      default: break;
    }
  }
}

}  // namespace

void CollectPageElements(Core::Page& page, std::vector<const Core::PageElement*>& elements) {
  Core::Page::ContentLock lock(page);
  Collect(lock.GetContent(), elements);
}

}  // namespace Converter
