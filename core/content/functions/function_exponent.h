#pragma once
// An exponential interpolation function (type 2): y = C0 + x^N * (C1 - C0) for one input.

#include <vector>

#include "core/content/functions/function.h"

namespace Core {

class FunctionExponent : public Function {
 public:
  FunctionExponent() : Function(kExponent) {}

  // Reads N (required: "Error while loading function" without it), C0 and C1. C0 and C1 of
  // different lengths are both brought to the longer one with their defaults (0 and 1).
  void Load(const PDFObjectDictionary& dictionary, IObjectSource* file);

  std::vector<float> Evaluate(const std::vector<float>& inputs) const override;
  std::unique_ptr<PDFObjectReference> Save(IObjectStore& file) const override;

  const std::vector<float>& GetC0() const { return c0_; }
  const std::vector<float>& GetC1() const { return c1_; }
  float GetExponent() const { return exponent_; }

 private:
  std::vector<float> c0_;
  std::vector<float> c1_;
  float exponent_ = 1.0f;
};

}  // namespace Core
