#pragma once
// A colour space: its family, its components and their ranges, the colour a newly selected space
// starts with, packing of components into one byte each, and conversion of colours and rows of
// packed samples to and from RGB. Conversions go through Little CMS transforms between the space's
// profile and the DeviceRGB profile, made on first use per rendering intent and kept; a space
// whose transform cannot be made converts by formula instead (never to white), and remembers that.
// Spaces are shared between documents and rendering threads: every conversion is safe to call
// from several threads at once.

#include <cstdint>
#include <map>
#include <memory>
#include <shared_mutex>
#include <vector>

namespace Core {

class IccProfile;
class IccTransform;
class IObjectSource;
class IObjectStore;
class PDFObject;
class PDFObjectArray;
class PDFObjectDictionary;
class PDFObjectReference;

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

class ColorSpace;

// What loading a colour space needs of its document: the file, and the colour spaces that an
// array names as its base or alternate (the document's repository answers both).
class ColorSpaceSource {
 public:
  virtual ~ColorSpaceSource() = default;
  virtual IObjectStore* GetFile() = 0;
  virtual std::shared_ptr<ColorSpace> GetColorSpace(const PDFObject* object) = 0;

 protected:
  ColorSpaceSource() = default;
  ColorSpaceSource(const ColorSpaceSource&) = default;
  ColorSpaceSource& operator=(const ColorSpaceSource&) = default;
};

class ColorSpace {
 public:
  virtual ~ColorSpace();
  ColorSpace(const ColorSpace&) = delete;
  ColorSpace& operator=(const ColorSpace&) = delete;

  // The space an object names: a device name or array gives the process-wide device instance,
  // "Pattern" alone the shared pattern space, an array of another family a new space loaded from
  // it. Null for anything else. Raises what the file raises while reading.
  static std::shared_ptr<ColorSpace> Create(const PDFObject* object, ColorSpaceSource& source);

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
  virtual void PackComponents(const std::vector<float>& components, std::uint8_t* out) const;
  virtual std::vector<float> UnpackComponents(const std::uint8_t* in) const;

  // 0xFFRRGGBB.
  virtual std::uint32_t ToRGB(const std::vector<float>& components, std::int32_t intent) const;
  virtual std::vector<float> FromRGB(std::uint32_t rgb, std::int32_t intent) const;
  // `count` pixels of packed components to count x 3 bytes R, G, B, and back.
  virtual void ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent, std::uint8_t* out) const;
  virtual void FromRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent, std::uint8_t* out) const;

  virtual std::shared_ptr<IccTransform> CreateToRGBTransform(std::int32_t intent) const;
  virtual std::shared_ptr<IccTransform> CreateFromRGBTransform(std::int32_t intent) const;

  // Reads the space from its array (a reference is resolved and kept for writing). Does nothing
  // when the space is loaded already.
  void Load(const PDFObject* object, ColorSpaceSource& source);
  bool IsLoaded() const { return loaded_; }
  // The object that stands for the space in a resource dictionary, owned by the caller; a
  // reference is also kept as the space's own.
  std::unique_ptr<PDFObject> Save(IObjectStore& file);
  const PDFObjectReference* GetReference() const { return reference_.get(); }
  // Drops what loading built; the next Load reads the array again.
  void Unload();

 protected:
  ColorSpace();

  // Reads the resolved array; the device spaces read nothing.
  virtual void DoLoad(const PDFObject* /*object*/, ColorSpaceSource& /*source*/) {}
  // Null for a space that is never written anew.
  virtual std::unique_ptr<PDFObject> DoSave(IObjectStore& file);
  // The base forgets the kept transforms.
  virtual void DoUnload();

  // Conversions by formula, for a space without a usable transform: components are read as gray,
  // RGB or CMYK by their count; other counts give black.
  virtual void FormulaToRGB(const std::uint8_t* in, std::int32_t count, std::uint8_t* out) const;
  virtual void FormulaFromRGB(const std::uint8_t* in, std::int32_t count, std::uint8_t* out) const;

  // The kept transform of one direction and intent, made on first use; null when none can be made.
  std::shared_ptr<IccTransform> GetTransform(bool toRgb, std::int32_t intent) const;
  // Keeps `reference` (a clone) as the space's own.
  void SetReference(const PDFObjectReference* reference);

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
  bool loaded_ = false;
  std::unique_ptr<PDFObjectReference> reference_;
  mutable std::shared_mutex transformsLock_;
  // Per intent; an entry without a valid transform records that none could be made.
  mutable std::map<std::int32_t, std::shared_ptr<IccTransform>> toRgb_;
  mutable std::map<std::int32_t, std::shared_ptr<IccTransform>> fromRgb_;
};

}  // namespace Core
