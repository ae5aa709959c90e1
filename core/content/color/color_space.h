#pragma once
// The part of a colour space that decoded images rely on: its family, its number of
// components and the range of each component. The colour-space families derive from it.

#include <cstdint>

namespace Core {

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

class ColorSpace {
 public:
  virtual ~ColorSpace() = default;

  virtual std::int32_t GetFamily() const = 0;
  virtual std::int32_t GetComponentCount() const = 0;
  // The lowest and highest value of component `index`.
  virtual float GetRangeMin(std::int32_t /*index*/) const { return 0.0f; }
  virtual float GetRangeMax(std::int32_t /*index*/) const { return 1.0f; }

 protected:
  ColorSpace() = default;
  ColorSpace(const ColorSpace&) = default;
  ColorSpace& operator=(const ColorSpace&) = default;
};

}  // namespace Core
