/*
 * Conversions go through points, using two tables of factors, and the texts come from two more,
 * all indexed by the unit number. The order of each table therefore has to match Measurment::Enum.
 */
#include "main/dialogs/pages/setup/measurement_units.h"

#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

constexpr float PointsPerUnit[MeasurementUnits::Count] = {1.0f, 72.0f, 2.8346457f, 28.346457f, 1.0f};
constexpr float UnitsPerPoint[MeasurementUnits::Count] = {1.0f, 0.013888889f, 0.35277778f, 0.035277776f, 1.0f};
// These names double as the keys that GetSuffix hands to DialogText, so changing a spelling here
// changes which text is looked up.
constexpr const wchar_t* Names[MeasurementUnits::Count] = {L"Unit", L"Inch", L"Millimetrs", L"Centimeters", L"Point"};
constexpr const wchar_t* EnglishSuffixes[MeasurementUnits::Count] = {L" unit", L"\"", L" mm", L" cm", L" pt"};

bool Valid(int unit) { return unit >= 0 && unit < MeasurementUnits::Count; }

}  // namespace

float MeasurementUnits::Convert(int from, int to, float value) {
  if (!Valid(from) || !Valid(to)) return value;
  // 1 inch to millimetres: 1 * 72 = 72 points, then 72 * 0.35277778 = about 25.4.
  const float points = value * PointsPerUnit[from];
  return points * UnitsPerPoint[to];
}

std::wstring MeasurementUnits::GetName(int unit) { return Valid(unit) ? Names[unit] : std::wstring(); }

std::wstring MeasurementUnits::GetSuffix(int unit) {
  return Valid(unit) ? DialogText(Names[unit], EnglishSuffixes[unit]) : std::wstring();
}

}  // namespace Dialogs
