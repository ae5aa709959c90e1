/*
 * Evaluates a one-input function by handing the input to one of several subfunctions. Load creates
 * the subfunctions and trims bounds_ to one fewer than their number and encode_ to two values for
 * each; Evaluate indexes both on that basis without checking again. Evaluate finds the interval
 * holding the input, maps it onto that interval's Encode pair and clips what the subfunction
 * returns. Save stores the subfunctions first, because its own dictionary refers to them.
 */
#include "core/content/functions/function_stitching.h"

#include <cmath>

#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {
constexpr const char* kLoader = "Core::FunctionStitching::Load";
}

bool FunctionStitching::Load(const PDFObjectDictionary& dictionary, IObjectSource* file, LoadLimits& limits) {
  const PDFObject* list = dictionary.Get("Functions");
  const PDFObject* bounds = dictionary.Get("Bounds");
  const PDFObject* encode = dictionary.Get("Encode");
  if (!list || !bounds || !encode) ThrowLoadError(kLoader);
  const PDFObject* resolved = list->Resolve(file);
  if (!resolved || resolved->GetType() != EPOT_Array) ThrowLoadError(kLoader);
  const auto& array = static_cast<const PDFObjectArray&>(*resolved);
  for (std::size_t i = 0; i < array.Size(); ++i) {
    std::shared_ptr<Function> function = Create(array.Get(i), file, limits);
    // A missing piece would leave a hole in the input range: the whole function is unusable.
    if (!function || function->GetInputCount() < 1) return false;
    functions_.push_back(std::move(function));
  }
  if (functions_.empty()) return false;
  outputCount_ = functions_.front()->GetOutputCount();
  if (!ReadReals(bounds, file, bounds_) || !ReadReals(encode, file, encode_)) ThrowLoadError(kLoader);
  const std::size_t k = functions_.size();
  // functions_ is not empty here, so k - 1 cannot wrap around. Surplus numbers are cut off below.
  if (bounds_.size() < k - 1 || encode_.size() < 2 * k) return false;
  bounds_.resize(k - 1);
  encode_.resize(2 * k);
  return true;
}

std::vector<float> FunctionStitching::Evaluate(const std::vector<float>& inputs) const {
  float x = inputs.empty() ? 0.0f : inputs[0];
  // Not clipped (the encoding saturates at the ends), but not-a-number would fall between every
  // bound: it is taken as the domain minimum.
  if (std::isnan(x)) x = domain_[0];
  const std::size_t k = functions_.size();
  std::size_t chosen = 0;
  float a = domain_[0];
  float b = domain_[1];
  if (k >= 2 && !bounds_.empty()) {
    // Intervals include their lower bound and exclude their upper one, so an input equal to a
    // bound belongs to the piece on its right.
    if (x < bounds_[0]) {
      b = bounds_[0];
    } else if (x >= bounds_[k - 2]) {
      chosen = k - 1;
      a = bounds_[k - 2];
    } else {
      std::size_t i = 0;
      for (std::size_t j = 0; j + 1 < k - 1; ++j) {
        // The last bound not above x wins. With bounds 0.2, 0.5, 0.8 and x = 0.6, i ends at 1:
        // piece 2 is chosen, between 0.5 and 0.8.
        if (x >= bounds_[j]) i = j;
      }
      chosen = i + 1;
      a = bounds_[i];
      b = bounds_[i + 1];
    }
  }
  const double e0 = encode_[2 * chosen];
  const double e1 = encode_[2 * chosen + 1];
  double t;
  // An empty interval (a == b) always stops at one of these two tests, so the division is reached
  // with b above a. An Encode pair may run backwards: with [1 0] over 0 to 0.5, x = 0.125 gives
  // 0.75.
  if (a >= x) {
    t = e0;
  } else if (x >= b) {
    t = e1;
  } else {
    t = e0 + (static_cast<double>(x) - a) * (e1 - e0) / (static_cast<double>(b) - a);
  }
  std::vector<float> out = functions_[chosen]->Evaluate({static_cast<float>(t)});
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = ClipToRange(out[i], i);
  return out;
}

std::unique_ptr<PDFObjectReference> FunctionStitching::Save(IObjectStore& file) const {
  if (functions_.empty()) return nullptr;
  auto list = std::make_unique<PDFObjectArray>();
  for (const auto& function : functions_) {
    std::unique_ptr<PDFObjectReference> reference = function->Save(file);
    if (!reference) return nullptr;
    list->Add(std::move(reference));
  }
  auto dictionary = std::make_shared<PDFObjectDictionary>();
  SaveCommon(*dictionary);
  dictionary->Set("Functions", std::move(list));
  dictionary->Set("Bounds", RealArray(bounds_));
  dictionary->Set("Encode", RealArray(encode_));
  const std::shared_ptr<PDFObjectReference> reference = file.AddIndirectObject(dictionary);
  return reference ? CloneAs(*reference) : nullptr;
}

}  // namespace Core
