/*
 * Serves the bare name from one shared instance, and reads and writes the array form that carries
 * a space for uncoloured patterns. What loading finds decides what saving gives: with no
 * underlying space, or one that yields nothing to write, the name alone comes back.
 */
#include "core/content/color/color_space_pattern.h"

#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

const std::shared_ptr<ColorSpacePattern>& ColorSpacePattern::Instance() {
  static const std::shared_ptr<ColorSpacePattern> instance = [] {
    auto made = std::make_shared<ColorSpacePattern>();
    made->MarkProcessWide();
    return made;
  }();
  return instance;
}

void ColorSpacePattern::DoLoad(const PDFObject& object, Repository* repository) {
  const PDFObject* resolved = object.Resolve(FileOf(repository));
  if (!resolved || resolved->GetType() != EPOT_Array) return;
  const auto& array = static_cast<const PDFObjectArray&>(*resolved);
  // Element 0 is the family name, so the underlying space is element 1; a one-element array leaves
  // it null.
  if (array.Size() >= 2) underlying_ = Get(repository, array.Get(1));
}

std::unique_ptr<PDFObject> ColorSpacePattern::DoSave(Repository* repository) {
  if (!underlying_) return std::make_unique<PDFObjectName>("Pattern");
  std::unique_ptr<PDFObject> underlying = underlying_->Save(repository);
  if (!underlying) return std::make_unique<PDFObjectName>("Pattern");
  auto array = std::make_unique<PDFObjectArray>();
  array->Add(std::make_unique<PDFObjectName>("Pattern"));
  array->Add(std::move(underlying));
  return array;
}

}  // namespace Core
