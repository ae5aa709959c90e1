#pragma once
// A colour space: its family, its components and their ranges, the colour a newly selected space
// starts with, packing of components into one byte each, and conversion of colours and rows of
// packed samples to and from RGB. Conversions go through Little CMS transforms between the space's
// profile and the DeviceRGB profile, made on first use per rendering intent and kept; a space
// whose transform cannot be made converts by formula instead (never to white), and remembers that.
// Single colours go through transforms evaluated as the profiles give them, rows and samples
// through optimised ones (icc_evaluation.h), each kind made only when first wanted: a page of a
// few CMYK fills builds no table, and a colour converts the same on every thread and in any order.
// Spaces are shared between documents and rendering threads: every conversion is safe to call
// from several threads at once.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <span>
#include <vector>

#include "core/content/color/icc_evaluation.h"
#include "core/content/resources/resource.h"
#include "core/document/document/resource_repository.h"
#include "core/objects/model/pdf_object_reference.h"

namespace Core {

class IccProfile;
class IccTransform;
class IObjectSource;
class IObjectStore;
class PDFObject;
class PDFObjectArray;
class PDFObjectDictionary;
class PDFObjectReference;
class Repository;

enum ColorSpaceFamily : std::int32_t {
  ECSF_DeviceGray = 0,
  ECSF_DeviceRGB = 1,
  ECSF_DeviceCMYK = 2,
  ECSF_CalGray = 3,
  ECSF_CalRGB = 4,
  ECSF_Lab = 5,
  ECSF_ICCBased = 6,
  ECSF_Indexed = 7,
  ECSF_Pattern = 8,
  ECSF_Separation = 9,
  ECSF_DeviceN = 10,
};

class ColorSpace : public Resource {
 public:
  ~ColorSpace() override;
  ColorSpace(const ColorSpace&) = delete;
  ColorSpace& operator=(const ColorSpace&) = delete;

  // The space an object names: a device name or array gives the process-wide device instance,
  // "Pattern" alone the shared pattern space, an array of another family a new space loaded from
  // it (through `reference` when it was reached through one). Null for anything else. Raises what
  // the file raises while reading. This is the repository's factory of the colour-space kind.
  static std::shared_ptr<ColorSpace> Create(Repository& repository, const PDFObject& object,
                                            const PDFObjectReference* reference);
  // Create as the factory of the colour-space kind, for a document's services or SetFactory.
  static ResourceFactory Factory();
  // The colour space that `object` (a name, array or reference) names, through the repository
  // (shared per reference); null without a repository.
  static std::shared_ptr<ColorSpace> Get(Repository* repository, const PDFObject* object);

  // The process-wide instances are never loaded from a document, never take a reference and never
  // let go of anything: a document cannot change what every other document sees.
  bool IsLoaded() const override;
  void SetReference(const PDFObjectReference* reference) override;
  void Release() override;

  virtual std::int32_t GetFamily() const = 0;
  // The profile that conversions start from; empty when the space has none.
  virtual std::shared_ptr<IccProfile> GetProfile() const { return nullptr; }
  virtual std::int32_t GetComponentCount() const = 0;
  // The lowest and highest value of component `index`.
  virtual float GetRangeMin(std::int32_t /*index*/) const { return 0.0f; }
  virtual float GetRangeMax(std::int32_t /*index*/) const { return 1.0f; }
  // The components a colour gets when the space is selected: each range minimum.
  virtual std::vector<float> GetDefaultColor() const;
  // One byte per component: v x 255 truncated (values limited to 0..1 first).
  virtual void PackComponents(std::span<const float> components, std::uint8_t* out) const;
  virtual std::vector<float> UnpackComponents(const std::uint8_t* in) const;

  // 0xFFRRGGBB of one colour, through transforms evaluated as the profiles give them.
  std::uint32_t ToRGB(std::span<const float> components, std::int32_t intent) const {
    return ConvertToRGB(components, intent, IccEvaluation::kAsProfiles);
  }
  std::vector<float> FromRGB(std::uint32_t rgb, std::int32_t intent) const {
    return ConvertFromRGB(rgb, intent, IccEvaluation::kAsProfiles);
  }
  // The same for each of many samples (a shading's stops, grid points or vertices, an image's
  // matte): through the optimised transforms that rows of samples go through.
  std::uint32_t SampleToRGB(std::span<const float> components, std::int32_t intent) const {
    return ConvertToRGB(components, intent, IccEvaluation::kOptimised);
  }
  // Both of the above; a space that converts through other spaces hands `evaluation` on.
  virtual std::uint32_t ConvertToRGB(std::span<const float> components, std::int32_t intent,
                                     IccEvaluation evaluation) const;
  virtual std::vector<float> ConvertFromRGB(std::uint32_t rgb, std::int32_t intent, IccEvaluation evaluation) const;
  // `count` pixels of packed components to count x 3 bytes R, G, B, and back, through the
  // optimised transforms.
  virtual void ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent, std::uint8_t* out) const;
  virtual void FromRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent, std::uint8_t* out) const;

  virtual std::shared_ptr<IccTransform> CreateToRGBTransform(std::int32_t intent, IccEvaluation evaluation) const;
  virtual std::shared_ptr<IccTransform> CreateFromRGBTransform(std::int32_t intent, IccEvaluation evaluation) const;

 protected:
  ColorSpace();
  // The shared instances of a family call it once, when they are made.
  void MarkProcessWide() { processWide_ = true; }

  // Reads the resolved array; the device spaces read nothing.
  void DoLoad(const PDFObject& /*object*/, Repository* /*repository*/) override {}
  // The own reference, or null: a space that is never written anew.
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;
  // The base forgets the kept transforms.
  void DoUnload() override;
  // The file of the repository, or null.
  static IObjectStore* FileOf(Repository* repository);

  // Conversions by formula, for a space without a usable transform: components are read as gray,
  // RGB or CMYK by their count; other counts give black.
  virtual void FormulaToRGB(const std::uint8_t* in, std::int32_t count, std::uint8_t* out) const;
  virtual void FormulaFromRGB(const std::uint8_t* in, std::int32_t count, std::uint8_t* out) const;
  // One colour of packed components to R, G, B and back, as ConvertToRGB and ConvertFromRGB do it
  // for single colours: through the transforms evaluated as the profiles give them, else by
  // formula. A space that overrides the buffer conversions and not ConvertToRGB or ConvertFromRGB
  // overrides these to match.
  virtual void ColorToRGB(const std::uint8_t* in, std::int32_t intent, std::uint8_t* out) const;
  virtual void ColorFromRGB(const std::uint8_t* in, std::int32_t intent, std::uint8_t* out) const;

  // The kept transform of one direction, intent and evaluation, made on first use; null when none
  // can be made.
  std::shared_ptr<IccTransform> GetTransform(bool toRgb, std::int32_t intent,
                                             IccEvaluation evaluation = IccEvaluation::kOptimised) const;
  // The same from a small front of this thread's, so that workers converting colours of one
  // shared space take no lock and change no count others read; null when none can be made.
  // Valid until this thread's next FindTransform.
  const IccTransform* FindTransform(bool toRgb, std::int32_t intent, IccEvaluation evaluation) const;
  static std::uint8_t ToByte(double value);  // v x 255 truncated, limited to 0..255
  // `count` numbers of an array (resolved through the file) into `out`; false, with `out`
  // untouched, when the value is absent, not an array or too short, or an element is no number.
  static bool ReadNumbers(const PDFObject* value, IObjectSource* file, float* out, std::size_t count);
  // Element `index` of the (resolved) array `object`, resolved; null when there is none.
  static const PDFObject* ArrayElement(const PDFObject* object, std::size_t index, IObjectSource* file);
  static std::unique_ptr<PDFObjectArray> Reals(const float* values, std::size_t count);
  // [/family operand] added to the file as a new indirect object; a reference to it, or null.
  static std::unique_ptr<PDFObject> AddFamilyArray(IObjectStore& file, const char* family,
                                                   std::unique_ptr<PDFObject> operand);
  static std::uint32_t PackRGB(const std::uint8_t* rgb) {
    return 0xFF000000u | static_cast<std::uint32_t>(rgb[0]) << 16 | static_cast<std::uint32_t>(rgb[1]) << 8 | rgb[2];
  }

 private:
  bool processWide_ = false;
  mutable std::shared_mutex transformsLock_;
  // Held while a transform is made, so that each is made once however many threads want it.
  mutable std::mutex makingLock_;
  // Never reused, so that a thread's front finds nothing of a space gone in a later one.
  const std::uint64_t serial_;
  // Moves on whenever the kept transforms go, so that the fronts' copies are looked up again.
  mutable std::atomic<std::uint64_t> transformsGeneration_{0};
  using Transforms = std::map<std::int32_t, std::shared_ptr<IccTransform>>;
  Transforms& KeptTransforms(bool toRgb, IccEvaluation evaluation) const;
  // Per intent; an entry without a valid transform records that none could be made.
  mutable Transforms toRgb_;
  mutable Transforms fromRgb_;
  mutable Transforms colorToRgb_;
  mutable Transforms colorFromRgb_;
};

}  // namespace Core
