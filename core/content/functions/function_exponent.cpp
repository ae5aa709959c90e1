#include "core/content/functions/function_exponent.h"

#include <algorithm>
#include <cmath>

#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

void FunctionExponent::Load(const PDFObjectDictionary& dictionary, IObjectSource* file) {
  const PDFObject* exponent = dictionary.Get("N");
  const PDFObjectNumber* number = exponent ? exponent->ToNumber(file) : nullptr;
  if (!number) ThrowLoadError("Core::FunctionExponent::Load");
  exponent_ = number->AsReal();

  std::size_t n = std::max<std::size_t>(static_cast<std::size_t>(outputCount_), 1);
  const bool hasC0 = ReadReals(dictionary.Get("C0"), file, c0_);
  const bool hasC1 = ReadReals(dictionary.Get("C1"), file, c1_);
  if (hasC0) n = c0_.size();
  if (hasC1) n = std::max(hasC0 ? n : 0, c1_.size());
  c0_.resize(n, 0.0f);
  c1_.resize(n, 1.0f);
  outputCount_ = static_cast<std::int32_t>(n);
}

std::vector<float> FunctionExponent::Evaluate(const std::vector<float>& inputs) const {
  const float x = ClipToDomain(inputs.empty() ? domain_[0] : inputs[0], 0);
  const double power = std::pow(static_cast<double>(x), static_cast<double>(exponent_));
  std::vector<float> out(c0_.size());
  for (std::size_t j = 0; j < out.size(); ++j) {
    const auto y = static_cast<float>(c0_[j] + power * (static_cast<double>(c1_[j]) - c0_[j]));
    out[j] = ClipToRange(y, j);
  }
  return out;
}

std::unique_ptr<PDFObjectReference> FunctionExponent::Save(IObjectStore& file) const {
  auto dictionary = std::make_shared<PDFObjectDictionary>();
  SaveCommon(*dictionary);
  dictionary->Set("C0", RealArray(c0_));
  dictionary->Set("C1", RealArray(c1_));
  dictionary->Set("N", std::make_unique<PDFObjectReal>(exponent_));
  const std::shared_ptr<PDFObjectReference> reference = file.AddIndirectObject(dictionary);
  return reference ? CloneAs(*reference) : nullptr;
}

}  // namespace Core
