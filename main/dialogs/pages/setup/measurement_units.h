#pragma once
// The units in which page sizes, margins and rulers are shown, and conversion between them in
// 32-bit floats (the product is rounded to a float between the two multiplications).

#include <string>

namespace Measurment {
enum Enum { Unit = 0, Inch = 1, Millimeter = 2, Centimeter = 3, Point = 4 };
}  // namespace Measurment

namespace Dialogs {

class MeasurementUnits {
 public:
  static constexpr int Count = 5;

  // `value` in unit `from` as unit `to`; units outside 0..4 leave the value unchanged.
  static float Convert(int from, int to, float value);
  // The text key of a unit's suffix (" mm" in English); empty outside 0..4.
  static std::wstring GetName(int unit);
  // That suffix translated (in English when the texts are not loaded); empty outside 0..4.
  static std::wstring GetSuffix(int unit);
};

}  // namespace Dialogs
