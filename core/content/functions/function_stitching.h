#pragma once
// A stitching function (type 3): one input split by Bounds into intervals, each mapped through
// Encode onto a subfunction of its own.

#include <memory>
#include <vector>

#include "core/content/functions/function.h"

namespace Core {

class FunctionStitching : public Function {
 public:
  FunctionStitching() : Function(kStitching) {}

  // Reads Functions, Bounds and Encode; "Error while loading function" when one is absent. False
  // (no function) when a subfunction is missing or fails to load, or Bounds and Encode do not fit
  // the number of subfunctions.
  bool Load(const PDFObjectDictionary& dictionary, IObjectSource* file, LoadLimits& limits);

  std::vector<float> Evaluate(const std::vector<float>& inputs) const override;
  std::unique_ptr<PDFObjectReference> Save(IObjectStore& file) const override;

  const std::vector<std::shared_ptr<Function>>& GetFunctions() const { return functions_; }
  const std::vector<float>& GetBounds() const { return bounds_; }
  const std::vector<float>& GetEncode() const { return encode_; }

 private:
  std::vector<std::shared_ptr<Function>> functions_;
  std::vector<float> bounds_;
  std::vector<float> encode_;
};

}  // namespace Core
