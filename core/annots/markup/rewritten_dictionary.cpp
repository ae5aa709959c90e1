/*
 * Merges a loaded dictionary with a freshly built one in three steps: copy the source, remove the
 * keys the annotation is responsible for, then set what was built. Removing first lets a cleared
 * entry vanish: with C and LLE in the source and neither in the built one, C goes and LLE stays.
 */
#include "core/annots/markup/rewritten_dictionary.h"

#include <array>

#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// What the annotation base writes.
constexpr std::array<std::string_view, 10> kCommonKeys = {"AP", "AS", "Border", "C",  "Contents",
                                                          "F",  "M",  "NM",     "OC", "Rect"};

bool IsEmptyDictionary(const PDFObject* object) {
  return object && object->GetType() == EPOT_Dictionary && static_cast<const PDFObjectDictionary&>(*object).Size() == 0;
}

}  // namespace

std::shared_ptr<PDFObjectDictionary> RewrittenDictionary(const PDFObjectDictionary* source,
                                                         const PDFObjectDictionary& built,
                                                         std::initializer_list<std::string_view> owned) {
  auto dictionary = std::make_shared<PDFObjectDictionary>();
  if (!source) {
    dictionary->Set("Type", std::make_unique<PDFObjectName>("Annot"));
  } else {
    for (const auto& [key, value] : *source) dictionary->Set(key, *value);
  }
  // Needs an AP that is present but empty; a built dictionary with no AP at all drops the
  // source's.
  const bool keepSourceAppearance = source && source->Get("AP") && IsEmptyDictionary(built.Get("AP"));
  for (const std::string_view key : kCommonKeys) {
    if (!(key == "AP" && keepSourceAppearance)) dictionary->Detach(key);
  }
  for (const std::string_view key : owned) dictionary->Detach(key);
  for (const auto& [key, value] : built) {
    // An empty AP is not written even when there is no source appearance to keep.
    if (key == "AP" && (keepSourceAppearance || IsEmptyDictionary(value.get()))) continue;
    dictionary->Set(key, *value);
  }
  return dictionary;
}

}  // namespace Core
