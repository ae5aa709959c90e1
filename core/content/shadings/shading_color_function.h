#pragma once
// The colour function of a shading: one function with all outputs, or an array of one-output
// functions that give one component each, in array order. Shared by every shading type, and by
// the mesh types for vertices that carry a function parameter instead of a colour.
//
// Read-only after Read, so several render workers may evaluate it at once.
#include <cstdint>
#include <memory>
#include <vector>

namespace Core {

class ColorSpace;
class Function;
class IObjectSource;
class PDFObject;

class ShadingColorFunction {
 public:
  // The Function entry: a dictionary or stream gives one function, an array one per element
  // that is a dictionary or stream (anything else is skipped). Raises what the function loaders
  // raise for a broken function.
  void Read(const PDFObject* value, IObjectSource* file);
  void Clear();

  // No function was read (or none of an array's elements was one).
  bool IsEmpty() const { return !function_ && functions_.empty(); }
  const std::shared_ptr<Function>& GetFunction() const { return function_; }
  const std::vector<std::shared_ptr<Function>>& GetFunctions() const { return functions_; }

  // The single function's outputs at `t`, or the first output of each function in order.
  std::vector<float> Evaluate(float t) const;
  std::vector<float> Evaluate(const std::vector<float>& inputs) const;

 private:
  std::shared_ptr<Function> function_;
  std::vector<std::shared_ptr<Function>> functions_;
};

// Opaque 0xFFRRGGBB of the components in the space (each limited to its range, missing ones at
// their minimum); opaque black without a space. A shading converts many samples: they go through the
// space's optimised transforms, as rows of image samples do.
std::uint32_t ShadingRGB(const ColorSpace* space, const std::vector<float>& components);

}  // namespace Core
