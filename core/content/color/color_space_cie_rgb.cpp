/*
 * Reads a CalRGB array into three gammas, two points and a matrix, and builds from all but the
 * black point the profile that the base class converts through.
 */
#include "core/content/color/color_space_cie_rgb.h"

#include "core/content/color/icc_profile.h"
#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

void ColorSpaceCieRgb::DoLoad(const PDFObject& object, Repository* repository) {
  IObjectSource* file = FileOf(repository);
  const PDFObject* entries = ArrayElement(&object, 1, file);
  if (entries && entries->GetType() == EPOT_Dictionary) {
    const auto& dictionary = static_cast<const PDFObjectDictionary&>(*entries);
    ReadNumbers(dictionary.Get("Gamma"), file, gamma_.data(), 3);
    ReadNumbers(dictionary.Get("WhitePoint"), file, whitePoint_.data(), 3);
    ReadNumbers(dictionary.Get("BlackPoint"), file, blackPoint_.data(), 3);
    // Each entry is taken whole or not at all: a matrix of eight numbers leaves the earlier nine,
    // the identity in a new space.
    ReadNumbers(dictionary.Get("Matrix"), file, matrix_.data(), 9);
  }
  // Widened because the profile is made from doubles while the members keep floats.
  std::array<double, 9> matrix{};
  for (std::size_t i = 0; i < 9; ++i) matrix[i] = matrix_[i];
  profile_ =
      CreateCalRgbProfile({whitePoint_[0], whitePoint_[1], whitePoint_[2]}, {gamma_[0], gamma_[1], gamma_[2]}, matrix);
}

std::unique_ptr<PDFObject> ColorSpaceCieRgb::DoSave(Repository* repository) {
  IObjectStore* file = FileOf(repository);
  if (!file) return CloneReference();
  if (GetReference()) return CloneReference();
  auto dictionary = std::make_unique<PDFObjectDictionary>();
  // All four entries are written, even those that equal the defaults.
  dictionary->Set("Gamma", Reals(gamma_.data(), 3));
  dictionary->Set("WhitePoint", Reals(whitePoint_.data(), 3));
  dictionary->Set("BlackPoint", Reals(blackPoint_.data(), 3));
  dictionary->Set("Matrix", Reals(matrix_.data(), 9));
  return AddFamilyArray(*file, "CalRGB", std::move(dictionary));
}

void ColorSpaceCieRgb::DoUnload() {
  // Forgets the transforms made from the profile, so that none outlives it into a later load.
  ColorSpace::DoUnload();
  profile_.reset();
}

}  // namespace Core
