#include "main/convert/preprocessing/text/form_text_elements.h"

#include <memory>

#include "core/analysis/tables/page_element_list.h"
#include "core/analysis/text/placed_form_text.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/page/page/page.h"

namespace Converter::Preprocessing {

namespace {

bool OnlyText(const Core::PageElementSequence& content, int depth) {
  if (depth > Core::XObjectForm::kMaxNesting) return false;
  bool text = false;
  for (std::size_t i = 0; i < content.GetCount(); ++i) {
    const Core::PageElement* element = content.GetChild(i);
    switch (element->GetKind()) {
      case Core::EPEK_TextObject: text = true; break;
      case Core::EPEK_Sequence:
      case Core::EPEK_BMC:
      case Core::EPEK_BDC: {
        const auto* nested = dynamic_cast<const Core::PageElementSequence*>(element);
        if (!nested || !OnlyText(*nested, depth)) return false;
        text = true;
        break;
      }
      case Core::EPEK_RasterImage: {
        const auto form =
            std::dynamic_pointer_cast<Core::XObjectForm>(static_cast<const Core::RasterImage*>(element)->GetXObject());
        if (!form || !form->GetContent() || !OnlyText(*form->GetContent(), depth + 1)) return false;
        text = true;
        break;
      }
      case Core::EPEK_MP:
      case Core::EPEK_DP: break;
      default: return false;
    }
  }
  return text;
}

}  // namespace

void AddFormText(Core::Page& page, Core::PageElementList& list, std::vector<const Core::PageElement*>* elements) {
  Core::Page::ContentLock hold(page);
  const Core::PlacedFormText forms(hold.GetContent());
  Core::PageElementSequence& copies = *forms.GetCopies();
  while (copies.GetCount() > 0) {
    std::unique_ptr<Core::PageElement> copy = copies.Remove(copies.GetChild(0));
    if (!copy) break;
    if (elements) elements->push_back(copy.get());
    list.GetContent().Append(std::move(copy));
  }
}

bool DrawsOnlyText(const Core::XObjectForm& form) { return form.GetContent() && OnlyText(*form.GetContent(), 0); }

bool IsTextForm(const Core::RasterImage& element) {
  const auto form = std::dynamic_pointer_cast<Core::XObjectForm>(element.GetXObject());
  return form && DrawsOnlyText(*form);
}

}  // namespace Converter::Preprocessing
