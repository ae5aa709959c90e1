/*
 * Reads a CalGray array into a gamma, a white point and a black point, builds a gray profile from
 * the first two, and leaves conversion to the base class, which starts from that profile.
 */
#include "core/content/color/color_space_cie_gray.h"

#include "core/content/color/icc_profile.h"
#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

void ColorSpaceCieGray::DoLoad(const PDFObject& object, Repository* repository) {
  IObjectSource* file = FileOf(repository);
  const PDFObject* entries = ArrayElement(&object, 1, file);
  if (entries && entries->GetType() == EPOT_Dictionary) {
    const auto& dictionary = static_cast<const PDFObjectDictionary&>(*entries);
    const PDFObject* gamma = dictionary.Get("Gamma");
    if (const PDFObjectNumber* number = gamma ? gamma->ToNumber(file) : nullptr) gamma_ = number->AsReal();
    ReadNumbers(dictionary.Get("WhitePoint"), file, whitePoint_.data(), 3);
    ReadNumbers(dictionary.Get("BlackPoint"), file, blackPoint_.data(), 3);
  }
  // Made even when the array holds no dictionary, from the values the members then have; the black
  // point takes no part in it.
  profile_ = CreateCalGrayProfile({whitePoint_[0], whitePoint_[1], whitePoint_[2]}, gamma_);
}

std::unique_ptr<PDFObject> ColorSpaceCieGray::DoSave(Repository* repository) {
  IObjectStore* file = FileOf(repository);
  if (!file) return CloneReference();
  // An own reference wins over the numbers, so a space that is already an object of the file is
  // not added a second time.
  if (GetReference()) return CloneReference();
  auto dictionary = std::make_unique<PDFObjectDictionary>();
  dictionary->Set("Gamma", std::make_unique<PDFObjectReal>(gamma_));
  dictionary->Set("WhitePoint", Reals(whitePoint_.data(), 3));
  dictionary->Set("BlackPoint", Reals(blackPoint_.data(), 3));
  return AddFamilyArray(*file, "CalGray", std::move(dictionary));
}

void ColorSpaceCieGray::DoUnload() {
  ColorSpace::DoUnload();
  profile_.reset();
}

}  // namespace Core
