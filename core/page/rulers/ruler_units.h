#pragma once
// What the rulers need of the program around them: the measurement unit the user chose, unit
// conversion, the unit's shown name and the program's hidden mode. The workspace implements it
// over its measurement-unit setting; tests use a small fake.

#include <string>

namespace Core {

class RulerUnits {
 public:
  // Unit indices: 0 "Unit" (a point), 1 inches, 2 millimetres, 3 centimetres, 4 points.
  enum Unit : int { kUnit = 0, kInch = 1, kMillimetre = 2, kCentimetre = 3, kPoint = 4 };

  virtual ~RulerUnits() = default;
  // The unit the scale counts in.
  virtual int GetUnit() const = 0;
  // `value` in unit `from` expressed in unit `to`.
  virtual float Convert(int from, int to, float value) const = 0;
  // The unit's name as shown after a number, translated; it carries any leading space itself.
  virtual std::wstring GetName(int unit) const = 0;
  // The program runs hidden: no rulers are drawn or hit.
  virtual bool IsHiddenMode() const = 0;
};

}  // namespace Core
