/*
 * Converts single colours and pixel buffers between an embedded profile's channels and RGB. The
 * four conversion methods try the same steps in order: a transform from GetTransform, then the
 * alternate space if StandIn accepts it, then a formula. Bytes are scaled to this space's own
 * ranges, so they must be unpacked before the alternate can use them. Loading settles the
 * component count first, because the ranges, the profile check and the default alternate depend on
 * it.
 */
#include "core/content/color/color_space_icc_based.h"

#include <lcms2.h>

#include "core/content/color/color_space_device_cmyk.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/content/color/icc_profile.h"
#include "core/content/color/icc_transform.h"
#include "core/document/document/repository.h"
#include "core/document/save/optimized_save_manager.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

// An index without a loaded range reads as 0 here and as 1 in GetRangeMax, so callers need no
// bounds check of their own.
float ColorSpaceIccBased::GetRangeMin(std::int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < ranges_.size() ? ranges_[static_cast<std::size_t>(index)].first
                                                                        : 0.0f;
}

float ColorSpaceIccBased::GetRangeMax(std::int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < ranges_.size()
             ? ranges_[static_cast<std::size_t>(index)].second
             : 1.0f;
}

void ColorSpaceIccBased::PackComponents(std::span<const float> components, std::uint8_t* out) const {
  for (std::int32_t i = 0; i < count_; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const double value = index < components.size() ? components[index] : 0.0;
    const double low = GetRangeMin(i);
    const double high = GetRangeMax(i);
    // Written as negations so that NaN, which fails every comparison, also ends as 0. The second
    // test catches an empty or reversed range before it can become a divisor.
    if (!(value > low) || !(high > low)) {
      out[i] = 0;
    } else if (value >= high) {
      out[i] = 255;
    } else {
      // The fraction is cut off, not rounded: 0 in the range -100..100 is 127.5 and becomes 127.
      out[i] = static_cast<std::uint8_t>(static_cast<int>((value - low) / (high - low) * 255.0));
    }
  }
}

std::vector<float> ColorSpaceIccBased::UnpackComponents(const std::uint8_t* in) const {
  std::vector<float> components(static_cast<std::size_t>(count_));
  for (std::int32_t i = 0; i < count_; ++i) {
    const double low = GetRangeMin(i);
    const double high = GetRangeMax(i);
    // The inverse of PackComponents at both ends: 0 gives the low limit and 255 the high one.
    // Between them a trip through bytes can lose up to one step: in -100..100, 0 packs to 127 and
    // comes back as about -0.39.
    components[static_cast<std::size_t>(i)] = static_cast<float>((high - low) * in[i] / 255.0 + low);
  }
  return components;
}

// The counts must match because the buffer methods give the alternate exactly count_ bytes per
// pixel to read or write. The pointer is borrowed from alternate_, so it must not outlive it.
const ColorSpace* ColorSpaceIccBased::StandIn() const {
  return alternate_ && alternate_->GetComponentCount() == count_ ? alternate_.get() : nullptr;
}

void ColorSpaceIccBased::ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent,
                                     std::uint8_t* out) const {
  if (!in || !out || count <= 0) return;
  // The first argument gives the direction: true converts to RGB, false from it.
  if (const std::shared_ptr<IccTransform> transform = GetTransform(true, intent)) {
    transform->Apply(in, out, count);
    return;
  }
  const ColorSpace* alternate = StandIn();
  if (!alternate) {
    FormulaToRGB(in, count, out);
    return;
  }
  // The alternate reads its own packing: unpack in this space's ranges, pack in the alternate's.
  const auto n = static_cast<std::size_t>(count_);
  // Copying the bytes would change the colours. In a range of 0..2, byte 127 means about 0.996,
  // nearly the top of an alternate that runs 0..1, where the same byte would mean about half.
  std::vector<std::uint8_t> repacked(static_cast<std::size_t>(count) * n);
  for (std::size_t p = 0; p < static_cast<std::size_t>(count); ++p) {
    alternate->PackComponents(UnpackComponents(in + p * n), repacked.data() + p * n);
  }
  alternate->ToRGBBuffer(repacked.data(), count, intent, out);
}

void ColorSpaceIccBased::FromRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent,
                                       std::uint8_t* out) const {
  if (!in || !out || count <= 0) return;
  if (const std::shared_ptr<IccTransform> transform = GetTransform(false, intent)) {
    transform->Apply(in, out, count);
    return;
  }
  const ColorSpace* alternate = StandIn();
  if (!alternate) {
    FormulaFromRGB(in, count, out);
    return;
  }
  const auto n = static_cast<std::size_t>(count_);
  // The output buffer also holds the intermediate result, which fits because both spaces use n
  // bytes per pixel. Unpacking makes a separate vector before packing writes, so each pixel can be
  // replaced in place.
  alternate->FromRGBBuffer(in, count, intent, out);
  for (std::size_t p = 0; p < static_cast<std::size_t>(count); ++p) {
    PackComponents(alternate->UnpackComponents(out + p * n), out + p * n);
  }
}

void ColorSpaceIccBased::ColorToRGB(const std::uint8_t* in, std::int32_t intent, std::uint8_t* out) const {
  if (const std::shared_ptr<IccTransform> transform = GetTransform(true, intent, IccEvaluation::kAsProfiles)) {
    transform->Apply(in, out, 1);
  } else if (const ColorSpace* alternate = StandIn()) {
    // No repacking here: the alternate takes component values and packs them itself, and its
    // packed RGB is then split into bytes.
    const std::uint32_t rgb = alternate->ToRGB(UnpackComponents(in), intent);
    out[0] = static_cast<std::uint8_t>(rgb >> 16), out[1] = static_cast<std::uint8_t>(rgb >> 8);
    out[2] = static_cast<std::uint8_t>(rgb);
  } else {
    FormulaToRGB(in, 1, out);
  }
}

void ColorSpaceIccBased::ColorFromRGB(const std::uint8_t* in, std::int32_t intent, std::uint8_t* out) const {
  if (const std::shared_ptr<IccTransform> transform = GetTransform(false, intent, IccEvaluation::kAsProfiles)) {
    transform->Apply(in, out, 1);
  } else if (const ColorSpace* alternate = StandIn()) {
    PackComponents(alternate->FromRGB(PackRGB(in), intent), out);
  } else {
    FormulaFromRGB(in, 1, out);
  }
}

void ColorSpaceIccBased::DoLoad(const PDFObject& object, Repository* repository) {
  IObjectSource* file = FileOf(repository);
  const PDFObject* resolved = object.Resolve(file);
  if (!resolved || resolved->GetType() != EPOT_Array) return;
  const PDFObject* element = static_cast<const PDFObjectArray&>(*resolved).Get(1);
  if (!element) return;
  // Kept unresolved, as a reference if it was one, because DoSave writes it back and
  // RemoveProfileMetadata needs the object number. It is stored before the stream is checked, so a
  // space whose profile cannot be read can still be saved.
  profileStream_ = element->Clone();
  PDFObject* stream = const_cast<PDFObject*>(element)->Resolve(file);
  if (!stream || stream->GetType() != EPOT_Stream) return;
  auto& profileStream = static_cast<PDFObjectStream&>(*stream);
  const std::string bytes = profileStream.GetData(file);
  // The result is used below without a null test, so OpenFromMemory must give an object even for
  // bytes it cannot open, and report that through IsValid.
  profile_ = IccProfile::OpenFromMemory(bytes.data(), bytes.size());

  const PDFObject* n = profileStream.Get("N");
  const PDFObject* nValue = n ? n->Resolve(file) : nullptr;
  if (nValue && nValue->GetType() == EPOT_Int) {
    const std::int64_t value = static_cast<const PDFObjectInt&>(*nValue).GetValue();
    // A count out of range becomes 0, which lets the profile's own channel count decide below.
    count_ = value >= 1 && value <= kMaxComponents ? static_cast<std::int32_t>(value) : 0;
  }
  // A profile with another number of channels would be fed the wrong samples.
  if (profile_->IsValid()) {
    const auto channels =
        static_cast<std::int32_t>(cmsChannelsOf(cmsGetColorSpace(static_cast<cmsHPROFILE>(profile_->GetHandle()))));
    // Must come before the comparison, otherwise a missing N would reject every profile. With N =
    // 3 and a four-channel profile the count stays 3, the profile is replaced by an empty one, and
    // colours go through the alternate or the formula.
    if (count_ == 0) count_ = channels;
    if (channels != count_) profile_ = IccProfile::Adopted(nullptr);
  }

  std::vector<float> range(2 * static_cast<std::size_t>(count_));
  // Two numbers per component, taken as a whole: when ReadNumbers fails, every component gets
  // 0..1.
  const bool hasRange = ReadNumbers(profileStream.Get("Range"), file, range.data(), range.size());
  ranges_.clear();
  for (std::int32_t i = 0; i < count_; ++i) {
    const auto index = 2 * static_cast<std::size_t>(i);
    ranges_.emplace_back(hasRange ? range[index] : 0.0f, hasRange ? range[index + 1] : 1.0f);
  }

  if (const PDFObject* alternate = profileStream.Get("Alternate")) alternate_ = Get(repository, alternate);
  // Needs the final count_. A given alternate is kept even when its component count differs,
  // though StandIn will then refuse it. For a count such as 2 there is no default, and the formula
  // is used.
  if (!alternate_) {
    switch (count_) {
      case 1: alternate_ = ColorSpaceDeviceGray::Instance(); break;
      case 3: alternate_ = ColorSpaceDeviceRgb::Instance(); break;
      case 4: alternate_ = ColorSpaceDeviceCmyk::Instance(); break;
      default: break;
    }
  }
}

void ColorSpaceIccBased::RemoveProfileMetadata(Repository* repository) const {
  if (!OptimizedSaveManager::Instance().MetadataSettings.IsEnabled() ||
      !OptimizedSaveManager::Instance().MetadataSettings.IccColorSpc)
    return;
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  // Only a stream held by reference has an object number to mark as changed, so a direct one is
  // left alone.
  if (!file || !profileStream_ || profileStream_->GetType() != EPOT_Reference) return;
  const auto& reference = static_cast<const PDFObjectReference&>(*profileStream_);
  PDFObject* stream = file->LoadObjByRef(reference);
  if (!stream || stream->GetType() != EPOT_Stream) return;
  // The edited stream is the file's current version from now on, so the save writes it.
  if (static_cast<PDFObjectStream&>(*stream).RemoveMetadata()) file->MarkIndirectObjectChanged(reference.GetNumber());
}

std::unique_ptr<PDFObject> ColorSpaceIccBased::DoSave(Repository* repository) {
  // Runs before the early return below, so a space that is saved as its old reference still has
  // its profile stream edited.
  RemoveProfileMetadata(repository);
  if (GetReference()) return CloneReference();
  if (!profileStream_) return nullptr;
  auto array = std::make_unique<PDFObjectArray>();
  array->Add(std::make_unique<PDFObjectName>("ICCBased"));
  // A copy goes into the array, so this space keeps its own element and can be saved again.
  array->Add(profileStream_->Clone());
  return array;
}

// The count, the alternate and the profile element stay, so the space still knows its component
// count and can be saved while unloaded.
void ColorSpaceIccBased::DoUnload() {
  ColorSpace::DoUnload();
  profile_.reset();
  ranges_.clear();
}

}  // namespace Core
