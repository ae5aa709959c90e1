/*
 * Converts Lab colours and packed rows to 8-bit RGB and back. Loading reads the ranges and the two
 * points and makes the profile, from which the transforms are made on first use. On the way to
 * RGB, single colours and rows are brought into the ranges as doubles and meet in LabToRGB, which
 * falls back on a formula; the way from RGB has no formula and gives fixed values instead. The
 * ranges never enter the profile, so the conversions apply them themselves.
 */
#include "core/content/color/color_space_cie_lab.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>

#include "core/content/color/default_profiles.h"
#include "core/content/color/icc_profile.h"
#include "core/content/color/icc_transform.h"
#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// The first test is written as a negation so that a NaN, which fails every comparison, becomes the
// low end and never reaches a cast to an integer.
double Limit(double value, double low, double high) {
  if (!(value >= low)) return low;
  return value > high ? high : value;
}

// A spread of `value` over `low`..`high` to 0..255, truncated.
std::uint8_t Spread(double value, double low, double high) {
  // The ranges come from the document and may be empty or reversed; this keeps the division below
  // from meeting zero.
  if (!(high > low)) return 0;
  // Over -100..100 a value of 0 gives 127.5 and so byte 127, which UnpackComponents turns back
  // into about -0.39.
  const double t = (Limit(value, low, high) - low) / (high - low) * 255.0;
  return static_cast<std::uint8_t>(static_cast<int>(t));
}

// The sRGB transfer curve, rounded to the nearest byte where Spread truncates: linear 0.5 gives
// about 0.7354, then 187.5, then 188. Negative input takes the straight branch, so pow never sees
// it, and ends as 0.
std::uint8_t Encode(double linear) {
  const double v = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(Limit(v, 0.0, 1.0) * 255.0 + 0.5);
}

}  // namespace

float ColorSpaceCieLab::GetRangeMin(std::int32_t index) const {
  if (index == 1) return range_[0];
  if (index == 2) return range_[2];
  return 0.0f;
}

float ColorSpaceCieLab::GetRangeMax(std::int32_t index) const {
  if (index == 1) return range_[1];
  if (index == 2) return range_[3];
  return 100.0f;
}

void ColorSpaceCieLab::PackComponents(std::span<const float> components, std::uint8_t* out) const {
  for (std::int32_t i = 0; i < 3; ++i) {
    const double value =
        static_cast<std::size_t>(i) < components.size() ? components[static_cast<std::size_t>(i)] : 0.0;
    out[i] = Spread(value, GetRangeMin(i), GetRangeMax(i));
  }
}

std::vector<float> ColorSpaceCieLab::UnpackComponents(const std::uint8_t* in) const {
  std::vector<float> components(3);
  for (std::int32_t i = 0; i < 3; ++i) {
    const double low = GetRangeMin(i);
    const double high = GetRangeMax(i);
    components[static_cast<std::size_t>(i)] = static_cast<float>((high - low) * in[i] / 255.0 + low);
  }
  return components;
}

std::shared_ptr<IccTransform> ColorSpaceCieLab::CreateToRGBTransform(std::int32_t intent,
                                                                     IccEvaluation /*evaluation*/) const {
  // Null sends LabToRGB to its formula, and GetTransform remembers that none could be made.
  if (!profile_ || !profile_->IsValid()) return nullptr;
  return std::make_shared<IccTransform>(profile_, TYPE_Lab_DBL, DefaultRgbProfile(), IccTransform::Format8(3), intent);
}

std::shared_ptr<IccTransform> ColorSpaceCieLab::CreateFromRGBTransform(std::int32_t intent,
                                                                       IccEvaluation /*evaluation*/) const {
  if (!profile_ || !profile_->IsValid()) return nullptr;
  return std::make_shared<IccTransform>(DefaultRgbProfile(), IccTransform::Format8(3), profile_, TYPE_Lab_DBL, intent);
}

void ColorSpaceCieLab::LabToRGB(const double* lab, std::int32_t count, std::int32_t intent, std::uint8_t* out) const {
  // No evaluation is passed, so single colours and rows use the same kept transform for an intent
  // and agree with each other.
  if (const std::shared_ptr<IccTransform> transform = GetTransform(true, intent)) {
    transform->Apply(lab, out, count);
    return;
  }
  // Without a transform: Lab to XYZ on the white point, then to sRGB.
  const double xn = whitePoint_[0];
  const double yn = whitePoint_[1];
  const double zn = whitePoint_[2];
  // Undoes the Lab curve: a cube above 6/29 and a straight line below, which meet at 6/29. With a
  // and b at 0, L = 0 gives l = 16/116 = 4/29, where the line is 0, so black; L = 100 gives l = 1,
  // the white point itself.
  auto inverse = [](double t) {
    return t > 6.0 / 29.0 ? t * t * t : 3.0 * (6.0 / 29.0) * (6.0 / 29.0) * (t - 4.0 / 29.0);
  };
  for (std::int32_t i = 0; i < count; ++i, lab += 3, out += 3) {
    const double l = (lab[0] + 16.0) / 116.0;
    const double x = xn * inverse(l + lab[1] / 500.0);
    const double y = yn * inverse(l);
    const double z = zn * inverse(l - lab[2] / 200.0);
    // Colours outside sRGB give sums below 0 or above 1 here; Encode limits them.
    out[0] = Encode(3.2406 * x - 1.5372 * y - 0.4986 * z);
    out[1] = Encode(-0.9689 * x + 1.8758 * y + 0.0415 * z);
    out[2] = Encode(0.0557 * x - 0.2040 * y + 1.0570 * z);
  }
}

std::uint32_t ColorSpaceCieLab::ConvertToRGB(std::span<const float> components, std::int32_t intent,
                                             IccEvaluation /*evaluation*/) const {
  double lab[3];
  for (std::int32_t i = 0; i < 3; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // A missing component counts as 0 and is then limited like the others: with an a range of
    // 10..50 it becomes 10. Components after the third are ignored.
    lab[i] = Limit(index < components.size() ? components[index] : 0.0, GetRangeMin(i), GetRangeMax(i));
  }
  std::uint8_t rgb[3];
  LabToRGB(lab, 1, intent, rgb);
  return PackRGB(rgb);
}

void ColorSpaceCieLab::ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent,
                                   std::uint8_t* out) const {
  if (!in || !out || count <= 0) return;
  // All samples are read into this buffer before anything is written, so the input and output rows
  // may overlap. The count is widened first, so that the product does not overflow 32 bits.
  std::vector<double> lab(static_cast<std::size_t>(count) * 3);
  double low[3];
  double scale[3];
  for (std::int32_t i = 0; i < 3; ++i) {
    low[i] = GetRangeMin(i);
    // For the range -100..100 the step is 200/255, about 0.784, so byte 0 gives -100 and byte 255
    // gives 100.
    scale[i] = (static_cast<double>(GetRangeMax(i)) - low[i]) / 255.0;
  }
  for (std::size_t p = 0; p < lab.size(); p += 3) {
    for (std::size_t c = 0; c < 3; ++c) lab[p + c] = in[p + c] * scale[c] + low[c];
  }
  LabToRGB(lab.data(), count, intent, out);
}

std::vector<float> ColorSpaceCieLab::ConvertFromRGB(std::uint32_t rgb, std::int32_t intent,
                                                    IccEvaluation /*evaluation*/) const {
  // The top byte of the packed colour is ignored.
  const std::uint8_t in[3] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                              static_cast<std::uint8_t>(rgb)};
  const std::shared_ptr<IccTransform> transform = GetTransform(false, intent);
  // The result is then the same whatever the RGB colour was.
  if (!transform) return GetDefaultColor();
  double lab[3];
  transform->Apply(in, lab, 1);
  std::vector<float> components(3);
  for (std::int32_t i = 0; i < 3; ++i) {
    components[static_cast<std::size_t>(i)] = static_cast<float>(Limit(lab[i], GetRangeMin(i), GetRangeMax(i)));
  }
  return components;
}

void ColorSpaceCieLab::FromRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent,
                                     std::uint8_t* out) const {
  if (!in || !out || count <= 0) return;
  const std::shared_ptr<IccTransform> transform = GetTransform(false, intent);
  // The zeros stand when there is no transform: with the default ranges each pixel then packs to
  // 0, 127, 127.
  std::vector<double> lab(static_cast<std::size_t>(count) * 3, 0.0);
  if (transform) transform->Apply(in, lab.data(), count);
  for (std::size_t p = 0; p < lab.size(); p += 3) {
    const float values[] = {static_cast<float>(lab[p]), static_cast<float>(lab[p + 1]), static_cast<float>(lab[p + 2])};
    // Lab values outside the ranges are limited here, as the transform knows nothing of them.
    PackComponents(values, out + p);
  }
}

void ColorSpaceCieLab::DoLoad(const PDFObject& object, Repository* repository) {
  IObjectSource* file = FileOf(repository);
  const PDFObject* entries = ArrayElement(&object, 1, file);
  if (entries && entries->GetType() == EPOT_Dictionary) {
    const auto& dictionary = static_cast<const PDFObjectDictionary&>(*entries);
    // Held as lowest a, highest a, lowest b, highest b, the order GetRangeMin and GetRangeMax
    // index. A list that cannot be read in full leaves the earlier values.
    ReadNumbers(dictionary.Get("Range"), file, range_.data(), 4);
    ReadNumbers(dictionary.Get("WhitePoint"), file, whitePoint_.data(), 3);
    ReadNumbers(dictionary.Get("BlackPoint"), file, blackPoint_.data(), 3);
  }
  profile_ = CreateLabProfile({whitePoint_[0], whitePoint_[1], whitePoint_[2]});
}

std::unique_ptr<PDFObject> ColorSpaceCieLab::DoSave(Repository* repository) {
  IObjectStore* file = FileOf(repository);
  if (!file) return CloneReference();
  if (GetReference()) return CloneReference();
  auto dictionary = std::make_unique<PDFObjectDictionary>();
  // Entries equal to the member defaults are left out, since loading into a new space gives the
  // same values without them.
  if (range_ != std::array<float, 4>{-100.0f, 100.0f, -100.0f, 100.0f})
    dictionary->Set("Range", Reals(range_.data(), 4));
  dictionary->Set("WhitePoint", Reals(whitePoint_.data(), 3));
  if (blackPoint_ != std::array<float, 3>{0.0f, 0.0f, 0.0f})
    dictionary->Set("BlackPoint", Reals(blackPoint_.data(), 3));
  return AddFamilyArray(*file, "Lab", std::move(dictionary));
}

void ColorSpaceCieLab::DoUnload() {
  // The kept transforms were made from this profile, so they go with it; otherwise a later load
  // would still convert by the old white point.
  ColorSpace::DoUnload();
  profile_.reset();
}

}  // namespace Core
