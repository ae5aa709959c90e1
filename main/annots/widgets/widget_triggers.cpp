#include "main/annots/widgets/widget_triggers.h"

#include <string_view>

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/widget_annotation.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/document/document.h"
#include "core/objects/base/core_error_codes.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/wrappers/cpdf_dictionary.h"

namespace Annots {

namespace {

// The AA keys of the triggers after kActivate, in their order.
constexpr std::string_view kAdditionalKeys[] = {"U", "D", "E", "X", "Fo", "Bl"};

const Core::PDFObjectDictionary* AsDictionary(const Core::PDFObject* object, Core::PDFFile& file) {
  const Core::PDFObject* resolved = object ? object->Resolve(&file) : nullptr;
  if (!resolved || resolved->GetType() != Core::EPOT_Dictionary) return nullptr;
  return static_cast<const Core::PDFObjectDictionary*>(resolved);
}

}  // namespace

WidgetTriggers::WidgetTriggers(const Core::Annotation& widget, Core::Document& document) {
  // A script given to the widget since it was read is what its save writes as A: it runs now.
  if (const auto* own = dynamic_cast<const Core::WidgetAnnotation*>(&widget);
      own && !own->GetActivationScript().empty()) {
    auto tree = std::make_shared<Core::PDFActionTree>(document.GetPDFFile(), document.GetRoot().get());
    tree->AddJavaScript(own->GetActivationScript());
    trees_[kActivate] = std::move(tree);
  }
  const Core::PDFObjectReference* reference = widget.GetReference();
  if (!reference) return;
  Core::PDFFile& file = document.GetPDFFile();
  const Core::PDFObjectDictionary* source = nullptr;
  try {
    source = AsDictionary(reference, file);
  } catch (const Core::CCore_Exception&) {
    return;
  }
  if (!source) return;
  const auto read = [&](Trigger trigger, const Core::PDFObject* entry) {
    if (!AsDictionary(entry, file)) return;
    auto tree = std::make_shared<Core::PDFActionTree>(file, document.GetRoot().get());
    try {
      tree->Load(Core::CPDF_Dictionary(entry, Core::AnnotationError::WrongEntry, "Widget annotations: wrong action"));
    } catch (const Core::CCore_Exception&) {
      return;  // a damaged action runs nothing
    }
    if (!tree->IsEmpty()) trees_[trigger] = std::move(tree);
  };
  if (!trees_[kActivate]) read(kActivate, source->Get("A"));
  try {
    const Core::PDFObjectDictionary* additional = AsDictionary(source->Get("AA"), file);
    if (!additional) return;
    int trigger = kMouseUp;
    for (const std::string_view key : kAdditionalKeys) read(static_cast<Trigger>(trigger++), additional->Get(key));
  } catch (const Core::CCore_Exception&) {
    // An AA that cannot be read gives no additional actions.
  }
}

std::string_view WidgetTriggers::KeyOf(Trigger trigger) {
  return trigger > kActivate && trigger < kCount ? kAdditionalKeys[trigger - kMouseUp] : std::string_view();
}

const Core::PDFActionTree* WidgetTriggers::Get(Trigger trigger) const {
  return trigger >= 0 && trigger < kCount ? trees_[trigger].get() : nullptr;
}

}  // namespace Annots
