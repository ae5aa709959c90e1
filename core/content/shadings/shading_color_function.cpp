/*
 * Reads the colour function of a shading, evaluates it and converts the result to RGB. Read fills
 * either function_ or functions_, never both, and Evaluate uses that to choose between all outputs
 * of one function and the first output of each. ShadingRGB accepts whatever Evaluate returns,
 * including too few components or none.
 */
#include "core/content/shadings/shading_color_function.h"

#include "core/content/color/color_space.h"
#include "core/content/functions/function.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

void ShadingColorFunction::Read(const PDFObject* value, IObjectSource* file) {
  Clear();
  const PDFObject* resolved = value ? value->Resolve(file) : nullptr;
  if (!resolved) return;
  if (resolved->GetType() == EPOT_Array) {
    const auto& array = static_cast<const PDFObjectArray&>(*resolved);
    Function::LoadLimits limits;
    for (std::size_t i = 0; i < array.Size(); ++i) {
      if (auto made = Function::Create(array.Get(i), file, limits)) functions_.push_back(std::move(made));
    }
    // One function in an array colours exactly as that function alone.
    if (functions_.size() == 1) {
      function_ = std::move(functions_.front());
      functions_.clear();
    }
    return;
  }
  function_ = Function::Create(resolved, file);
}

void ShadingColorFunction::Clear() {
  function_.reset();
  functions_.clear();
}

std::vector<float> ShadingColorFunction::Evaluate(float t) const { return Evaluate(std::vector<float>{t}); }

std::vector<float> ShadingColorFunction::Evaluate(const std::vector<float>& inputs) const {
  if (function_) return function_->Evaluate(inputs);
  std::vector<float> outputs;
  outputs.reserve(functions_.size());
  for (const auto& function : functions_) {
    const std::vector<float> result = function->Evaluate(inputs);
    // A function without output still fills its place with 0, so the components after it keep
    // their positions.
    outputs.push_back(result.empty() ? 0.0f : result.front());
  }
  return outputs;
}

std::uint32_t ShadingRGB(const ColorSpace* space, const std::vector<float>& components) {
  if (!space) return 0xFF000000u;
  const std::int32_t n = space->GetComponentCount();
  std::vector<float> values(static_cast<std::size_t>(n > 0 ? n : 0));
  for (std::int32_t i = 0; i < n; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const float low = space->GetRangeMin(i), high = space->GetRangeMax(i);
    float value = index < components.size() ? components[index] : low;
    // Written as a negated test so that NaN also becomes the minimum. With three components
    // ranging over 0..1, the input {0.5, 1.7} becomes {0.5, 1, 0}.
    if (!(value >= low)) value = low;
    if (value > high) value = high;
    values[index] = value;
  }
  // The top byte of the sample is dropped and replaced, so the result is opaque whatever the space
  // returns there.
  return 0xFF000000u | (space->SampleToRGB(values, 0) & 0xFFFFFFu);
}

}  // namespace Core
