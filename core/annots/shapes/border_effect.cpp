/*
 * Carries a style and an intensity between a dictionary and memory. Both are optionals, so an
 * entry that was missing or not accepted on reading is left out again on writing, instead of
 * turning into a default.
 */
#include "core/annots/shapes/border_effect.h"

#include "core/objects/model/pdf_objects.h"

namespace Core {

std::shared_ptr<BorderEffect> BorderEffect::CreateDefaultBorderEffect() {
  auto effect = std::make_shared<BorderEffect>();
  effect->style_ = kNone;
  effect->intensity_ = 0;
  return effect;
}

std::shared_ptr<BorderEffect> BorderEffect::CreateEmptyBorderEffect() { return std::make_shared<BorderEffect>(); }

// Fields are not cleared first: an entry that is missing or not accepted leaves the value the
// object already had.
bool BorderEffect::Load(const PDFObjectDictionary& dictionary, IObjectSource* file) {
  if (const PDFObject* entry = dictionary.Get("S")) {
    const PDFObject* style = entry->Resolve(file);
    if (style && style->GetType() == EPOT_Name) {
      const std::string& name = static_cast<const PDFObjectName&>(*style).GetName();
      if (name == "S") style_ = kNone;
      if (name == "C") style_ = kCloudy;
    }
  }
  if (const PDFObject* entry = dictionary.Get("I")) {
    const PDFObject* intensity = entry->Resolve(file);
    if (intensity && intensity->GetType() == EPOT_Int) {
      const std::int64_t value = static_cast<const PDFObjectNumber&>(*intensity).AsInteger();
      // The range is checked on the 64-bit value, so a huge number cannot wrap into 0..2 in the
      // cast.
      if (value >= 0 && value <= 2) intensity_ = static_cast<std::int32_t>(value);
    }
  }
  return true;
}

std::unique_ptr<PDFObjectDictionary> BorderEffect::Save() const {
  auto dictionary = std::make_unique<PDFObjectDictionary>();
  if (style_ == kNone) dictionary->Set("S", std::make_unique<PDFObjectName>("S"));
  if (style_ == kCloudy) dictionary->Set("S", std::make_unique<PDFObjectName>("C"));
  // Tests presence, not value: an intensity of 0 is written.
  if (intensity_) dictionary->Set("I", std::make_unique<PDFObjectInt>(*intensity_));
  return dictionary;
}

}  // namespace Core
