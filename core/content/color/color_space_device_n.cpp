/*
 * Converts amounts of named colorants to RGB in two stages: ConvertToTarget expresses them in a
 * target space, and that space then makes the RGB. Loading fills the names, alternate, tint
 * function and attributes, and GetTargetSpace picks the route from them. The tint route hands all
 * components to one function, while the process route mixes colorant by colorant. The order of
 * names_ is the order of the components, so index i means the same colorant in every method.
 */
#include "core/content/color/color_space_device_n.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "core/content/color/color_space_device_cmyk.h"
#include "core/content/color/color_space_separation.h"
#include "core/content/functions/function.h"
#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

// Each test matters: attributes_ is null when the array has no fifth element, and a Process
// dictionary is loaded even without the NChannel subtype. In that last case the space keeps using
// its tint transform.
bool ColorSpaceDeviceN::HasProcessSpace() const {
  return attributes_ && attributes_->nChannel == 1 && attributes_->processSpace;
}

std::shared_ptr<ColorSpace> ColorSpaceDeviceN::GetTargetSpace() const {
  return HasProcessSpace() ? attributes_->processSpace : alternate_;
}

// Matches by name, not by position. With names {Spot, Cyan} and process components {Cyan, Magenta,
// Yellow, Black}, index 1 gives 0 and index 0 gives -1. HasProcessSpace must be asked first
// because attributes_ may be null.
std::int32_t ColorSpaceDeviceN::FindProcessComponent(std::int32_t index) const {
  if (!HasProcessSpace() || index < 0 || static_cast<std::size_t>(index) >= names_.size()) return -1;
  const auto& components = attributes_->processComponents;
  const auto found = std::find(components.begin(), components.end(), names_[static_cast<std::size_t>(index)]);
  return found == components.end() ? -1 : static_cast<std::int32_t>(found - components.begin());
}

std::vector<float> ColorSpaceDeviceN::ConvertToTarget(std::span<const float> components,
                                                      IccEvaluation evaluation) const {
  const std::shared_ptr<ColorSpace> target = GetTargetSpace();
  if (!target) return {};
  if (!HasProcessSpace()) {
    if (tint_) {
      // After an exception control falls through to the default colour below, the same result as
      // when no tint function was loaded.
      try {
        return tint_->Evaluate(std::vector<float>(components.begin(), components.end()));
      } catch (const std::exception&) {
        // A failing tint transform gives the alternate's default colour.
      }
    }
    return target->GetDefaultColor();
  }
  // A span shorter than the name list counts as zero for the missing colorants instead of being
  // read past its end.
  auto value = [&](std::size_t i) { return i < components.size() ? components[i] : 0.0f; };
  float mix[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  const ColorSpace& process = *attributes_->processSpace;
  if (process.GetFamily() == ECSF_DeviceCMYK) {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      const std::int32_t k = FindProcessComponent(static_cast<std::int32_t>(i));
      if (k >= 0 && k < 4) {
        mix[k] = value(i);
        continue;
      }
      // A colorant that is no process component is looked up by name among the Colorants. The
      // family test is what makes the static_cast below valid; a colorant that is absent, null or
      // of another family adds nothing.
      const auto found = attributes_->colorants.find(names_[i]);
      if (found == attributes_->colorants.end() || !found->second || found->second->GetFamily() != ECSF_Separation) {
        continue;
      }
      const float tint[] = {value(i)};
      const std::vector<float> spot = static_cast<const ColorSpaceSeparation&>(*found->second).EvaluateTint(tint);
      for (std::size_t c = 0; c < 4 && c < spot.size(); ++c) mix[c] += spot[c];
    }
    std::vector<float> result(4);
    // Sums can pass full ink: two spot colorants that each add 0.7 to one channel make 1.4, which
    // is limited to 1 here.
    for (std::size_t c = 0; c < 4; ++c) result[c] = std::clamp(mix[c], 0.0f, 1.0f);
    return result;
  }
  // For any other process space the mixing is done in CMYK, where amounts of ink can be added.
  // Each process colorant is converted alone at full strength, scaled by its amount and summed,
  // and the total is brought back to the process space.
  const auto& cmyk = *ColorSpaceDeviceCmyk::Instance();
  const std::int32_t processCount = process.GetComponentCount();
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const std::int32_t k = FindProcessComponent(static_cast<std::int32_t>(i));
    // The Components list is loaded at whatever length the document gives, so k can exceed the
    // process space's own count. Without this test the write to unit would land outside the
    // vector.
    if (k < 0 || k >= processCount) continue;
    // One colorant at full strength and the others at zero: k = 1 in a three-component space gives
    // {0, 1, 0}.
    std::vector<float> unit(static_cast<std::size_t>(processCount), 0.0f);
    unit[static_cast<std::size_t>(k)] = 1.0f;
    const std::vector<float> part = cmyk.ConvertFromRGB(process.ConvertToRGB(unit, 0, evaluation), 0, evaluation);
    for (std::size_t c = 0; c < 4 && c < part.size(); ++c) mix[c] += value(i) * part[c];
  }
  std::vector<float> clamped(4);
  for (std::size_t c = 0; c < 4; ++c) clamped[c] = std::clamp(mix[c], 0.0f, 1.0f);
  // The way back also passes through packed RGB, so the result has one value per process
  // component, as the caller's target space expects.
  return process.ConvertFromRGB(cmyk.ConvertToRGB(clamped, 0, evaluation), 0, evaluation);
}

// The intent reaches only the last step, from the target space to RGB; the conversions inside
// ConvertToTarget use intent 0. Without a target the result is 0.
std::uint32_t ColorSpaceDeviceN::ConvertToRGB(std::span<const float> components, std::int32_t intent,
                                              IccEvaluation evaluation) const {
  const std::shared_ptr<ColorSpace> target = GetTargetSpace();
  return target ? target->ConvertToRGB(ConvertToTarget(components, evaluation), intent, evaluation) : 0;
}

std::vector<float> ColorSpaceDeviceN::ConvertFromRGB(std::uint32_t /*rgb*/, std::int32_t /*intent*/,
                                                     IccEvaluation /*evaluation*/) const {
  return GetDefaultColor();
}

void ColorSpaceDeviceN::ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent,
                                    std::uint8_t* out) const {
  if (!in || !out || count <= 0) return;
  const std::shared_ptr<ColorSpace> target = GetTargetSpace();
  if (!target || target->GetComponentCount() <= 0 || names_.empty()) {
    // Fills the whole output with black, three bytes per pixel, so the caller does not get
    // whatever the buffer held before.
    std::memset(out, 0, static_cast<std::size_t>(count) * 3);
    return;
  }
  const auto n = names_.size();
  const auto t = static_cast<std::size_t>(target->GetComponentCount());
  // Input and intermediate pixels have different widths. Two pixels of five colorants over a
  // four-component target read 10 bytes, fill 8 here and end as 6 bytes of RGB.
  std::vector<std::uint8_t> converted(static_cast<std::size_t>(count) * t);
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    // Each pixel is mapped on its own, but the step to RGB below runs once over the whole batch.
    target->PackComponents(ConvertToTarget(UnpackComponents(in + i * n), IccEvaluation::kOptimised),
                           converted.data() + i * t);
  }
  target->ToRGBBuffer(converted.data(), count, intent, out);
}

// The elements after the family name are the colorant names, alternate, tint transform and
// attributes. Names are appended, so names_ must be empty on entry, as DoUnload leaves it. A
// shorter array leaves the later members unset.
void ColorSpaceDeviceN::DoLoad(const PDFObject& object, Repository* repository) {
  IObjectSource* file = FileOf(repository);
  const PDFObject* resolved = object.Resolve(file);
  if (!resolved || resolved->GetType() != EPOT_Array) return;
  const auto& array = static_cast<const PDFObjectArray&>(*resolved);
  const PDFObject* names = ArrayElement(resolved, 1, file);
  if (names && names->GetType() == EPOT_Array) {
    const auto& list = static_cast<const PDFObjectArray&>(*names);
    // Elements that are not names are skipped and do not count towards the limit, so the names
    // after them move down one component.
    for (std::size_t i = 0; i < list.Size() && names_.size() < kMaxColorants; ++i) {
      const PDFObject* name = list.Get(i) ? list.Get(i)->Resolve(file) : nullptr;
      if (name && name->GetType() == EPOT_Name) names_.push_back(static_cast<const PDFObjectName&>(*name).GetName());
    }
  }
  if (array.Size() > 2) alternate_ = Get(repository, array.Get(2));
  if (array.Size() > 3) tint_ = Function::Create(array.Get(3), file);
  if (array.Size() > 4) LoadAttributes(array.Get(4), repository);
}

void ColorSpaceDeviceN::LoadAttributes(const PDFObject* object, Repository* repository) {
  IObjectSource* file = FileOf(repository);
  // Created before the dictionary is checked: a fifth element of another type leaves empty
  // attributes, which HasProcessSpace answers with false.
  attributes_ = std::make_shared<Attributes>();
  const PDFObject* resolved = object ? object->Resolve(file) : nullptr;
  if (!resolved || resolved->GetType() != EPOT_Dictionary) return;
  const auto& dictionary = static_cast<const PDFObjectDictionary&>(*resolved);
  const PDFObject* subtype = dictionary.Get("Subtype");
  if (subtype && subtype->GetType() == EPOT_Name &&
      static_cast<const PDFObjectName&>(*subtype).GetName() == "NChannel") {
    attributes_->nChannel = 1;
  }
  const PDFObject* colorants = dictionary.Get("Colorants");
  const PDFObject* colorantsValue = colorants ? colorants->Resolve(file) : nullptr;
  if (colorantsValue && colorantsValue->GetType() == EPOT_Dictionary) {
    for (const auto& [key, value] : static_cast<const PDFObjectDictionary&>(*colorantsValue)) {
      // Whatever Get gives is kept under the colorant's name, null included, which is why
      // ConvertToTarget tests the pointer.
      attributes_->colorants[key] = Get(repository, value.get());
    }
  }
  const PDFObject* process = dictionary.Get("Process");
  const PDFObject* processValue = process ? process->Resolve(file) : nullptr;
  if (processValue && processValue->GetType() == EPOT_Dictionary) {
    const auto& entries = static_cast<const PDFObjectDictionary&>(*processValue);
    attributes_->processSpace = Get(repository, entries.Get("ColorSpace"));
    const PDFObject* components = entries.Get("Components");
    const PDFObject* list = components ? components->Resolve(file) : nullptr;
    if (list && list->GetType() == EPOT_Array) {
      const auto& array = static_cast<const PDFObjectArray&>(*list);
      for (std::size_t i = 0; i < array.Size(); ++i) {
        const PDFObject* name = array.Get(i) ? array.Get(i)->Resolve(file) : nullptr;
        if (name && name->GetType() == EPOT_Name) {
          attributes_->processComponents.push_back(static_cast<const PDFObjectName&>(*name).GetName());
        }
      }
    }
  }
}

// Clearing the names also drops the component count to 0 until the space is loaded again.
void ColorSpaceDeviceN::DoUnload() {
  ColorSpace::DoUnload();
  names_.clear();
  alternate_.reset();
  tint_.reset();
  attributes_.reset();
}

}  // namespace Core
