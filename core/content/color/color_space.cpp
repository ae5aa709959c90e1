/*
 * Builds colour spaces from PDF names and arrays and converts colours and sample buffers between a
 * space and RGB. Conversions use 8-bit samples and run through a Little CMS transform between the
 * space's profile and the default RGB profile, or through simple formulas when no usable transform
 * exists. A transform is looked up first in a small table of the calling thread, then in the
 * space's own maps under a shared lock, and is made only if both miss. Unloading empties the maps
 * and raises a generation number, which makes the entries held by the threads stale.
 */
#include "core/content/color/color_space.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>

#include "core/content/color/color_space_cie_gray.h"
#include "core/content/color/color_space_cie_lab.h"
#include "core/content/color/color_space_cie_rgb.h"
#include "core/content/color/color_space_device_cmyk.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/color/color_space_device_n.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/content/color/color_space_icc_based.h"
#include "core/content/color/color_space_indexed.h"
#include "core/content/color/color_space_pattern.h"
#include "core/content/color/color_space_separation.h"
#include "core/content/color/default_profiles.h"
#include "core/content/color/icc_profile.h"
#include "core/content/color/icc_transform.h"
#include "core/document/document/repository.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// Spaces name other spaces (bases, alternates, process spaces); a file whose spaces name each
// other in a circle must not recurse for ever.
constexpr int kMaxNesting = 16;
// Counted per thread, as nesting is a matter of one call stack. Sixteen levels of Create may be
// active at once; a seventeenth returns null.
thread_local int creationDepth = 0;

// Takes the level back on every way out of Create, exceptions included; a missed decrement would
// use up the thread's allowance for good.
struct DepthGuard {
  DepthGuard() { ++creationDepth; }
  ~DepthGuard() { --creationDepth; }
};

// Accepts the full names and the short ones PDF allows in inline images. The shared instances
// matter to Color, which compares spaces by pointer.
std::shared_ptr<ColorSpace> DeviceByName(const std::string& name) {
  if (name == "DeviceGray" || name == "G") return ColorSpaceDeviceGray::Instance();
  if (name == "DeviceRGB" || name == "RGB") return ColorSpaceDeviceRgb::Instance();
  if (name == "DeviceCMYK" || name == "CMYK") return ColorSpaceDeviceCmyk::Instance();
  return nullptr;
}

// The new space is still empty: Create calls Load on it before handing it out. An unknown family
// gives null.
std::shared_ptr<ColorSpace> NewOfFamily(const std::string& name) {
  if (name == "CalGray") return std::make_shared<ColorSpaceCieGray>();
  if (name == "CalRGB") return std::make_shared<ColorSpaceCieRgb>();
  if (name == "Lab") return std::make_shared<ColorSpaceCieLab>();
  if (name == "Indexed" || name == "I") return std::make_shared<ColorSpaceIndexed>();
  if (name == "Separation") return std::make_shared<ColorSpaceSeparation>();
  if (name == "ICCBased") return std::make_shared<ColorSpaceIccBased>();
  if (name == "DeviceN") return std::make_shared<ColorSpaceDeviceN>();
  if (name == "Pattern") return std::make_shared<ColorSpacePattern>();
  return nullptr;
}

// Rounds to the nearest byte, while ColorSpace::ToByte cuts off: 127.5 gives 128 here. The negated
// test sends NaN to 0.
std::uint8_t Clamp255(double value) {
  if (!(value > 0.0)) return 0;
  return value >= 255.0 ? 255 : static_cast<std::uint8_t>(value + 0.5);
}

}  // namespace

namespace {
// Serials start at 1, so the 0 of an unused transform slot matches no space. They are used instead
// of addresses because a new space may get the address of a destroyed one and would then find its
// transforms.
std::atomic<std::uint64_t> colorSpaceSerials{0};
}  // namespace

ColorSpace::ColorSpace() : Resource(ERK_ColorSpace), serial_(++colorSpaceSerials) {}
ColorSpace::~ColorSpace() = default;

std::shared_ptr<ColorSpace> ColorSpace::Create(Repository& repository, const PDFObject& object,
                                               const PDFObjectReference* reference) {
  if (creationDepth >= kMaxNesting) return nullptr;
  // Lives until after Load below, so spaces that Load creates on this thread count as nested in
  // this one.
  const DepthGuard guard;
  IObjectSource* file = repository.GetPDFFile();
  const PDFObject* resolved = object.Resolve(file);
  if (!resolved) return nullptr;
  if (resolved->GetType() == EPOT_Name) {
    const std::string& name = static_cast<const PDFObjectName&>(*resolved).GetName();
    // A bare name has no underlying space, so the shared instance serves; the array form makes a
    // space of its own through NewOfFamily.
    if (name == "Pattern") return ColorSpacePattern::Instance();
    return DeviceByName(name);
  }
  if (resolved->GetType() != EPOT_Array) return nullptr;
  const auto& array = static_cast<const PDFObjectArray&>(*resolved);
  const PDFObject* first = array.Get(0) ? array.Get(0)->Resolve(file) : nullptr;
  if (!first || first->GetType() != EPOT_Name) return nullptr;
  const std::string& family = static_cast<const PDFObjectName&>(*first).GetName();
  // An array such as [/DeviceRGB] means the same as the bare name and gives the same shared
  // instance, with nothing to load.
  if (std::shared_ptr<ColorSpace> device = DeviceByName(family)) return device;
  std::shared_ptr<ColorSpace> space = NewOfFamily(family);
  if (space) space->Load(reference ? static_cast<const PDFObject*>(reference) : resolved, &repository);
  return space;
}

ResourceFactory ColorSpace::Factory() {
  return [](Repository& repository, const PDFObject& object,
            const PDFObjectReference* reference) -> std::shared_ptr<IRepositoryResource> {
    return Create(repository, object, reference);
  };
}

// Goes through the repository's resource look-up instead of calling Create directly. Null
// arguments give null.
std::shared_ptr<ColorSpace> ColorSpace::Get(Repository* repository, const PDFObject* object) {
  if (!repository || !object) return nullptr;
  return repository->GetResourceAs<ColorSpace>(ERK_ColorSpace, object);
}

// A process-wide space belongs to no single document: it counts as loaded from the start, and the
// two methods below ignore attempts to tie it to a reference or to release it.
bool ColorSpace::IsLoaded() const { return processWide_ || Resource::IsLoaded(); }

void ColorSpace::SetReference(const PDFObjectReference* reference) {
  if (!processWide_) Resource::SetReference(reference);
}

void ColorSpace::Release() {
  if (!processWide_) Resource::Release();
}

IObjectStore* ColorSpace::FileOf(Repository* repository) { return repository ? repository->GetPDFFile() : nullptr; }

std::unique_ptr<PDFObject> ColorSpace::DoSave(Repository* /*repository*/) { return CloneReference(); }

void ColorSpace::DoUnload() {
  // Exclusive, because conversions on other threads may be reading the maps.
  const std::unique_lock<std::shared_mutex> lock(transformsLock_);
  toRgb_.clear();
  fromRgb_.clear();
  colorToRgb_.clear();
  colorFromRgb_.clear();
  // Threads may still hold transforms in their own slots. The new generation makes those slots
  // fail the comparison in FindTransform; the transforms themselves live on until their slots are
  // overwritten.
  transformsGeneration_.fetch_add(1, std::memory_order_release);
}

std::vector<float> ColorSpace::GetDefaultColor() const {
  std::vector<float> color(static_cast<std::size_t>(std::max(GetComponentCount(), 0)));
  for (std::size_t i = 0; i < color.size(); ++i) {
    const float low = GetRangeMin(static_cast<std::int32_t>(i));
    const float high = GetRangeMax(static_cast<std::int32_t>(i));
    // The value nearest to zero within the range: -100..100 gives 0, 0.2..1 gives 0.2, and
    // -1..-0.5 gives -0.5.
    color[i] = low > 0.0f ? low : (high < 0.0f ? high : 0.0f);
  }
  return color;
}

// Cuts off instead of rounding: 0.5 * 255 = 127.5 gives 127, and only values of 1 or more reach
// 255. NaN gives 0.
std::uint8_t ColorSpace::ToByte(double value) {
  if (!(value > 0.0)) return 0;
  if (value >= 1.0) return 255;
  return static_cast<std::uint8_t>(static_cast<int>(value * 255.0));
}

// All or nothing: the numbers are gathered aside and copied to `out` only when `count` finite ones
// were found, so a caller's defaults survive a bad array. Elements past `count` are ignored.
bool ColorSpace::ReadNumbers(const PDFObject* value, IObjectSource* file, float* out, std::size_t count) {
  const PDFObject* resolved = value ? value->Resolve(file) : nullptr;
  if (!resolved || resolved->GetType() != EPOT_Array) return false;
  const auto& array = static_cast<const PDFObjectArray&>(*resolved);
  if (array.Size() < count) return false;
  std::vector<float> numbers(count);
  for (std::size_t i = 0; i < count; ++i) {
    const PDFObjectNumber* number = array.Get(i) ? array.Get(i)->ToNumber(file) : nullptr;
    if (!number || !std::isfinite(number->AsReal())) return false;
    numbers[i] = number->AsReal();
  }
  std::copy(numbers.begin(), numbers.end(), out);
  return true;
}

// Resolves both the array and the element, so either may be an indirect reference. Null stands for
// anything that is not an array or has no such element.
const PDFObject* ColorSpace::ArrayElement(const PDFObject* object, std::size_t index, IObjectSource* file) {
  const PDFObject* resolved = object ? object->Resolve(file) : nullptr;
  if (!resolved || resolved->GetType() != EPOT_Array) return nullptr;
  const PDFObject* element = static_cast<const PDFObjectArray&>(*resolved).Get(index);
  return element ? element->Resolve(file) : nullptr;
}

std::unique_ptr<PDFObjectArray> ColorSpace::Reals(const float* values, std::size_t count) {
  auto array = std::make_unique<PDFObjectArray>();
  for (std::size_t i = 0; i < count; ++i) array->Add(std::make_unique<PDFObjectReal>(values[i]));
  return array;
}

// Stores the array [/family operand] as an indirect object of the file and returns a copy of the
// reference to it, not the array. The result is null if the file gives no reference.
std::unique_ptr<PDFObject> ColorSpace::AddFamilyArray(IObjectStore& file, const char* family,
                                                      std::unique_ptr<PDFObject> operand) {
  auto array = std::make_shared<PDFObjectArray>();
  array->Add(std::make_unique<PDFObjectName>(family));
  array->Add(std::move(operand));
  const std::shared_ptr<PDFObjectReference> reference = file.AddIndirectObject(array);
  return reference ? CloneAs(*reference) : nullptr;
}

// `out` must have room for one byte per component of the space. Components the caller did not
// supply become 0, and extra ones are ignored.
void ColorSpace::PackComponents(std::span<const float> components, std::uint8_t* out) const {
  const std::int32_t n = GetComponentCount();
  for (std::int32_t i = 0; i < n; ++i) {
    const auto index = static_cast<std::size_t>(i);
    out[i] = ToByte(index < components.size() ? components[index] : 0.0f);
  }
}

std::vector<float> ColorSpace::UnpackComponents(const std::uint8_t* in) const {
  std::vector<float> components(static_cast<std::size_t>(std::max(GetComponentCount(), 0)));
  // The division brings bytes back to 0..1, but not what ToByte cut off: 0.5 is packed as 127 and
  // comes back as about 0.498.
  for (std::size_t i = 0; i < components.size(); ++i) components[i] = static_cast<float>(in[i] / 255.0);
  return components;
}

// Direction and evaluation choose one of four maps, each keyed by intent alone. Mixing the
// evaluations in one map would hand a caller a transform made the other way.
ColorSpace::Transforms& ColorSpace::KeptTransforms(bool toRgb, IccEvaluation evaluation) const {
  if (evaluation == IccEvaluation::kAsProfiles) return toRgb ? colorToRgb_ : colorFromRgb_;
  return toRgb ? toRgb_ : fromRgb_;
}

std::shared_ptr<IccTransform> ColorSpace::GetTransform(bool toRgb, std::int32_t intent,
                                                       IccEvaluation evaluation) const {
  Transforms& map = KeptTransforms(toRgb, evaluation);
  // Has three answers: no value when nothing is kept for the intent, a null pointer when a refused
  // transform is kept, and otherwise the transform. The first alone leads on to making one.
  const auto kept = [&]() -> std::optional<std::shared_ptr<IccTransform>> {
    const std::shared_lock<std::shared_mutex> lock(transformsLock_);
    const auto found = map.find(intent);
    if (found == map.end()) return std::nullopt;
    return found->second->IsValid() ? found->second : nullptr;
  };
  if (auto found = kept()) return *found;
  // One thread of those that want a space's transform makes it, and the others wait for it and
  // take it: workers that start pages of one space at once would each build a table of their own
  // (half a megabyte and some 40 ms for DeviceCMYK), all but one of them then thrown away. Made
  // outside the map's lock, so that conversions through the space's other transforms go on.
  const std::lock_guard<std::mutex> making(makingLock_);
  // Looked up again, because another thread may have made the transform while this one waited for
  // the lock.
  if (auto found = kept()) return *found;
  // Without a profile there is nothing to try (and nothing to remember: the device profiles appear
  // once the core is initialised); a transform that Little CMS refused is remembered, so it is not
  // tried again on every colour.
  std::shared_ptr<IccTransform> made =
      toRgb ? CreateToRGBTransform(intent, evaluation) : CreateFromRGBTransform(intent, evaluation);
  if (!made) return nullptr;
  const std::unique_lock<std::shared_mutex> lock(transformsLock_);
  // emplace does not replace an entry that is already there, so the return below uses the kept
  // entry and not `made`, which may have been moved from.
  const auto [entry, inserted] = map.emplace(intent, std::move(made));
  return entry->second->IsValid() ? entry->second : nullptr;
}

namespace {

// One remembered answer of GetTransform with everything it depended on. `made` tells a slot that
// holds a null answer from one that was never filled.
struct TransformSlot {
  std::uint64_t space = 0;
  std::uint64_t generation = 0;
  std::int32_t intent = 0;
  bool toRgb = false;
  IccEvaluation evaluation = IccEvaluation::kOptimised;
  bool made = false;
  std::shared_ptr<IccTransform> transform;
};

// A few spaces at a time are in use on a thread: the device spaces and a page's own.
constexpr std::size_t kTransformSlots = 16;

}  // namespace

// Spares the locks on repeated conversions. The pointer returned is owned by the calling thread's
// slot and may die at that thread's next call that lands on the same slot, so it must be used at
// once and not stored.
const IccTransform* ColorSpace::FindTransform(bool toRgb, std::int32_t intent, IccEvaluation evaluation) const {
  thread_local std::array<TransformSlot, kTransformSlots> front;
  // A number from 0 to 3, one for each of the four maps.
  const std::uint64_t kind = (toRgb ? 1 : 0) + (evaluation == IccEvaluation::kAsProfiles ? 2 : 0);
  // For serial 5, to RGB, optimised, intent 1, this is (20 + 1 + 7) % 16 = 12. The unsigned cast
  // keeps a negative intent from giving a negative index. Serials four apart share slots, which
  // costs a new look-up but cannot return a wrong transform, since all the fields are compared
  // below.
  TransformSlot& slot = front[(serial_ * 4 + kind + static_cast<std::uint32_t>(intent) * 7) % kTransformSlots];
  // Read before the look-up: an unload meanwhile leaves the slot to be looked up again.
  const std::uint64_t generation = transformsGeneration_.load(std::memory_order_acquire);
  if (slot.made && slot.space == serial_ && slot.generation == generation && slot.intent == intent &&
      slot.toRgb == toRgb && slot.evaluation == evaluation) {
    return slot.transform.get();
  }
  // Overwrites whatever the slot held and drops its share in that transform.
  slot = TransformSlot{serial_, generation, intent, toRgb, evaluation, true, GetTransform(toRgb, intent, evaluation)};
  return slot.transform.get();
}

namespace {

bool Usable(const std::shared_ptr<IccProfile>& profile) { return profile && profile->IsValid(); }

// 8-bit samples of the profile's own colour-space type when its channels are `channels`, which
// is what a direct caller of Little CMS hands it; untyped samples otherwise.
std::uint32_t Format8(const IccProfile& profile, std::uint32_t channels) {
  const auto handle = static_cast<cmsHPROFILE>(profile.GetHandle());
  // Asks for integer samples of one byte each, the layout of the buffers used here.
  const cmsUInt32Number typed = cmsFormatterForColorspaceOfProfile(handle, 1, FALSE);
  // The typed format is taken only if it describes exactly the bytes the space packs. A profile
  // with four channels on a space with three components would make the transform step wrongly
  // through the buffer, so that case gets the untyped format.
  return T_CHANNELS(typed) == channels && T_EXTRA(typed) == 0 ? typed : IccTransform::Format8(channels);
}

}  // namespace

// Null means there was nothing to try, and GetTransform does not put that in its maps. A transform
// that was made but is not valid is returned as it is, so that the refusal can be remembered.
std::shared_ptr<IccTransform> ColorSpace::CreateToRGBTransform(std::int32_t intent, IccEvaluation evaluation) const {
  const std::shared_ptr<IccProfile> profile = GetProfile();
  const auto channels = static_cast<std::uint32_t>(GetComponentCount());
  if (!Usable(profile) || !Usable(DefaultRgbProfile()) || channels == 0) return nullptr;
  const std::shared_ptr<IccProfile>& rgb = DefaultRgbProfile();
  return std::make_shared<IccTransform>(profile, Format8(*profile, channels), rgb, Format8(*rgb, 3), intent,
                                        evaluation);
}

// The mirror of CreateToRGBTransform: RGB becomes the source, and the space's profile and format
// the destination.
std::shared_ptr<IccTransform> ColorSpace::CreateFromRGBTransform(std::int32_t intent, IccEvaluation evaluation) const {
  const std::shared_ptr<IccProfile> profile = GetProfile();
  const auto channels = static_cast<std::uint32_t>(GetComponentCount());
  if (!Usable(profile) || !Usable(DefaultRgbProfile()) || channels == 0) return nullptr;
  const std::shared_ptr<IccProfile>& rgb = DefaultRgbProfile();
  return std::make_shared<IccTransform>(rgb, Format8(*rgb, 3), profile, Format8(*profile, channels), intent,
                                        evaluation);
}

std::uint32_t ColorSpace::ConvertToRGB(std::span<const float> components, std::int32_t intent,
                                       IccEvaluation evaluation) const {
  const std::int32_t n = GetComponentCount();
  if (n <= 0) return 0;
  std::uint8_t packed[64];
  std::vector<std::uint8_t> large;
  std::uint8_t* in = packed;
  // Up to 64 components fit the buffer on the stack, so usual colours need no allocation here.
  if (n > 64) {
    large.resize(static_cast<std::size_t>(n));
    in = large.data();
  }
  PackComponents(components, in);
  std::uint8_t rgb[3];
  // Both ways start from the same packed bytes; they differ in which kept transform is used.
  if (evaluation == IccEvaluation::kAsProfiles) {
    ColorToRGB(in, intent, rgb);
  } else {
    ToRGBBuffer(in, 1, intent, rgb);
  }
  return PackRGB(rgb);
}

std::vector<float> ColorSpace::ConvertFromRGB(std::uint32_t rgb, std::int32_t intent, IccEvaluation evaluation) const {
  // The top byte is ignored: 0xFF336699 gives 51, 102, 153.
  const std::uint8_t in[3] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                              static_cast<std::uint8_t>(rgb)};
  std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(GetComponentCount(), 0)));
  if (out.empty()) return {};
  if (evaluation == IccEvaluation::kAsProfiles) {
    ColorFromRGB(in, intent, out.data());
  } else {
    FromRGBBuffer(in, 1, intent, out.data());
  }
  return UnpackComponents(out.data());
}

// Converts a single colour and, unlike ToRGBBuffer, does not test its pointers: `in` must hold one
// byte per component and `out` three.
void ColorSpace::ColorToRGB(const std::uint8_t* in, std::int32_t intent, std::uint8_t* out) const {
  if (const IccTransform* transform = FindTransform(true, intent, IccEvaluation::kAsProfiles)) {
    transform->Apply(in, out, 1);
  } else {
    FormulaToRGB(in, 1, out);
  }
}

void ColorSpace::ColorFromRGB(const std::uint8_t* in, std::int32_t intent, std::uint8_t* out) const {
  if (const IccTransform* transform = FindTransform(false, intent, IccEvaluation::kAsProfiles)) {
    transform->Apply(in, out, 1);
  } else {
    FormulaFromRGB(in, 1, out);
  }
}

// `in` holds `count` pixels of one byte per component without padding, and `out` needs three bytes
// for each. Null buffers or a count of zero or less leave `out` untouched.
void ColorSpace::ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent, std::uint8_t* out) const {
  if (!in || !out || count <= 0) return;
  if (const IccTransform* transform = FindTransform(true, intent, IccEvaluation::kOptimised)) {
    transform->Apply(in, out, count);
  } else {
    FormulaToRGB(in, count, out);
  }
}

void ColorSpace::FromRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent,
                               std::uint8_t* out) const {
  if (!in || !out || count <= 0) return;
  if (const IccTransform* transform = FindTransform(false, intent, IccEvaluation::kOptimised)) {
    transform->Apply(in, out, count);
  } else {
    FormulaFromRGB(in, count, out);
  }
}

// The fallback without a profile, chosen by component count alone: one is taken as gray, three as
// RGB and four as CMYK. Other counts give black.
void ColorSpace::FormulaToRGB(const std::uint8_t* in, std::int32_t count, std::uint8_t* out) const {
  const std::int32_t n = GetComponentCount();
  for (std::int32_t i = 0; i < count; ++i, in += n, out += 3) {
    switch (n) {
      case 1: out[0] = out[1] = out[2] = in[0]; break;
      case 3: out[0] = in[0], out[1] = in[1], out[2] = in[2]; break;
      case 4: {
        // Black scales down what the inks leave: with k = 51 the factor is 0.8, so a zero ink
        // gives 255 * 0.8 = 204 and a full ink gives 0.
        const double k = 1.0 - in[3] / 255.0;
        for (int c = 0; c < 3; ++c) out[c] = Clamp255((255.0 - in[c]) * k);
        break;
      }
      default: out[0] = out[1] = out[2] = 0; break;
    }
  }
}

void ColorSpace::FormulaFromRGB(const std::uint8_t* in, std::int32_t count, std::uint8_t* out) const {
  const std::int32_t n = GetComponentCount();
  for (std::int32_t i = 0; i < count; ++i, in += 3, out += n) {
    switch (n) {
      // A weighted sum whose weights add up to 1, so white stays 255; pure green gives 150.45,
      // rounded to 150.
      case 1: out[0] = Clamp255(0.3 * in[0] + 0.59 * in[1] + 0.11 * in[2]); break;
      case 3: out[0] = in[0], out[1] = in[1], out[2] = in[2]; break;
      case 4: {
        const std::uint8_t c = 255 - in[0];
        const std::uint8_t m = 255 - in[1];
        const std::uint8_t y = 255 - in[2];
        // The part common to all three inks moves into black, so none of the differences below is
        // negative. RGB 200, 100, 50 gives inks 55, 155, 205, hence k = 55 and the output 0, 100,
        // 150, 55.
        const std::uint8_t k = std::min({c, m, y});
        out[0] = c - k, out[1] = m - k, out[2] = y - k, out[3] = k;
        break;
      }
      default:
        // No formula is known for other counts, but each output byte is still written, so callers
        // do not read uninitialised memory.
        for (std::int32_t c = 0; c < n; ++c) out[c] = 0;
        break;
    }
  }
}

}  // namespace Core
