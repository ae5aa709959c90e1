#pragma once
// What the widget tests read of a built appearance: its form and the phrases it draws, and small
// form files whose one field is merged with its widget (object 5) over Helvetica as /Helv.

#include <memory>
#include <string>
#include <vector>

#include "core/annots/annotations/widget_annotation.h"
#include "core/annots/widgets/tests/widget_documents.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/content/xobjects/xobject_form.h"

namespace WidgetTest {

inline const std::string kHelvetica =
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";

// A form whose field is object 5, merged with its widget: `entries` holds the field's and the
// widget's entries besides Type, Subtype, P and Rect.
inline std::string MergedFieldFile(const std::string& entries, const std::string& rect = "[10 10 50 30]") {
  return FormTest::FormFile(
      "/Fields [5 0 R] /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv 6 0 R >> >>", "5 0 R",
      {{5, "<< /Type /Annot /Subtype /Widget /P 3 0 R /Rect " + rect + " " + entries + " >>"}, {6, kHelvetica}});
}

inline std::shared_ptr<Core::XObjectForm> FormOf(const std::shared_ptr<Core::RasterImage>& element) {
  return element ? std::dynamic_pointer_cast<Core::XObjectForm>(element->GetXObject()) : nullptr;
}

inline void CollectPhrases(const Core::PageElementSequence& sequence, std::vector<Core::CPhrase*>& phrases) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    Core::PageElement* child = sequence.GetChild(i);
    if (auto* text = dynamic_cast<Core::TextObject*>(child)) {
      for (const auto& phrase : text->GetPhrases()) phrases.push_back(phrase.get());
    } else if (auto* nested = dynamic_cast<Core::PageElementSequence*>(child)) {
      CollectPhrases(*nested, phrases);
    }
  }
}

// The phrases of an appearance, in drawing order; empty without one.
inline std::vector<Core::CPhrase*> PhrasesOf(const std::shared_ptr<Core::RasterImage>& element) {
  std::vector<Core::CPhrase*> phrases;
  if (auto form = FormOf(element)) CollectPhrases(*form->GetContent(), phrases);
  return phrases;
}

}  // namespace WidgetTest
