#pragma once
// A device's answer for one capability, as the inventory reads it: a set of values (one value, an
// enumeration or an array) or a range. Lives only while one capability is read.

#include <set>

namespace Twain {

struct CapabilityAnswer {
  int containerType = -1;  // a TWON_ code; -1 when there is no answer
  std::set<float> values;
  float min = 0;
  float max = 0;
  float defaultValue = 0;
  float current = 0;
  float step = 0;
};

}  // namespace Twain
