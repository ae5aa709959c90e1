#pragma once
// Ruler units as the program defines them: points per unit 1 ("Unit"), 72 (inches), 2.8346457
// (millimetres), 28.346457 (centimetres) and 1 (points), with English names; the unit in use and
// hidden mode are set by the test. Also the label face: DejaVu Sans, or none.

#include <memory>
#include <string>

#include "core/fonts/faces/free_type.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/page/rulers/ruler_units.h"
#include "core/page/rulers/rulers.h"

namespace Core::RulerTest {

class FakeRulerUnits : public RulerUnits {
 public:
  int GetUnit() const override { return unit; }
  float Convert(int from, int to, float value) const override {
    if (!Valid(from) || !Valid(to)) return value;
    return value * kPointsPerUnit[from] / kPointsPerUnit[to];
  }
  std::wstring GetName(int unit) const override {
    static const wchar_t* const names[] = {L" unit", L" in", L" mm", L" cm", L" pt"};
    return Valid(unit) ? names[unit] : L"";
  }
  bool IsHiddenMode() const override { return hidden; }

  int unit = kInch;
  bool hidden = false;

 private:
  static constexpr float kPointsPerUnit[] = {1.0f, 72.0f, 2.8346457f, 28.346457f, 1.0f};
  static bool Valid(int unit) { return unit >= 0 && unit < 5; }
};

inline const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Every name finds DejaVu Sans.
inline Rulers::FaceLookup DejaVuLookup() {
  static CFree_Type library;
  static const std::shared_ptr<FreeTypeFace> face = library.CreateFaceFromFile(kDejaVuSans);
  return [](const std::wstring&) { return face; };
}

inline Rulers::FaceLookup NoFaceLookup() {
  return [](const std::wstring&) { return std::shared_ptr<FreeTypeFace>(); };
}

}  // namespace Core::RulerTest
