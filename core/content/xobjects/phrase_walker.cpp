#include "core/content/xobjects/phrase_walker.h"

#include <algorithm>
#include <vector>

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/content_visibility.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/content/xobjects/xobject_form.h"

namespace Core {

namespace {

class Walk {
 public:
  explicit Walk(const PhraseWalker::Visit& visit) : visit_(visit) {}

  void Sequence(const PageElementSequence& sequence, const Math::Matrix& toPage) {
    for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
      const PageElement* element = sequence.GetChild(i);
      switch (element->GetKind()) {
        case EPEK_BDC:
          if (!static_cast<const BDCElement*>(element)->IsVisible()) break;
          [[fallthrough]];
        case EPEK_Sequence:
        case EPEK_BMC: Sequence(*static_cast<const PageElementSequence*>(element), toPage); break;
        case EPEK_TextObject:
          for (const auto& phrase : static_cast<const TextObject*>(element)->GetPhrases()) visit_(*phrase, toPage);
          break;
        case EPEK_RasterImage: Form(*static_cast<const RasterImage*>(element), toPage); break;
        default: break;
      }
    }
  }

 private:
  void Form(const RasterImage& image, const Math::Matrix& toPage) {
    const auto form = std::dynamic_pointer_cast<XObjectForm>(image.GetXObject());
    if (!form) return;
    if (const auto* visibility = dynamic_cast<const IContentVisibility*>(form->GetOCMembership().get());
        visibility && !visibility->IsContentVisible()) {
      return;
    }
    const std::shared_ptr<const PageElementSequence> content = form->GetTextContent();
    // A form that reaches itself through its content shows its text once, as it is drawn once.
    if (!content || std::find(open_.begin(), open_.end(), form.get()) != open_.end() ||
        static_cast<int>(open_.size()) >= XObjectForm::kMaxNesting || walked_ >= XObjectForm::kMaxWalkedElements) {
      return;
    }
    walked_ += content->GetCount() + 1;
    open_.push_back(form.get());
    Sequence(*content, form->GetMatrix() * image.GetParams().matrix * toPage);
    open_.pop_back();
  }

  const PhraseWalker::Visit& visit_;
  std::vector<const XObjectForm*> open_;
  std::size_t walked_ = 0;
};

}  // namespace

void PhraseWalker::Walk(const PageElementSequence& sequence, const Visit& visit) {
  class Walk walk(visit);
  walk.Sequence(sequence, Math::Matrix());
}

}  // namespace Core
