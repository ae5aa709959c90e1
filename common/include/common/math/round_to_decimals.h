#pragma once
// Rounding to a number of decimal digits, as labels and page sizes show values.

namespace Common {

// `value` rounded to `decimals` digits after the point: scaled by ten to that power, rounded
// half away from zero and scaled back. Values the scaling takes past the finite range come back
// as they were.
double RoundToDecimals(double value, int decimals);

}  // namespace Common
