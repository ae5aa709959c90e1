#pragma once
// One Little CMS transform between two profiles, made once and then only read: several threads
// may run Apply on one transform at once. Creation is serialised process-wide, because Little CMS
// reads profiles through shared handles while it builds a transform.

#include <cstdint>
#include <memory>

#include "core/content/color/icc_evaluation.h"

namespace Core {

class IccProfile;

class IccTransform {
 public:
  // The format word of `channels` 8-bit samples per pixel, no colour-space type.
  static constexpr std::uint32_t Format8(std::uint32_t channels) { return channels * 8 + 1; }

  // A transform from `input` to `output` with Little CMS format words; a null handle when either
  // profile is missing or invalid, or Little CMS refuses. The profiles are kept alive with it.
  IccTransform(std::shared_ptr<IccProfile> input, std::uint32_t inputFormat, std::shared_ptr<IccProfile> output,
               std::uint32_t outputFormat, std::int32_t intent, IccEvaluation evaluation = IccEvaluation::kOptimised);
  ~IccTransform();
  IccTransform(const IccTransform&) = delete;
  IccTransform& operator=(const IccTransform&) = delete;

  bool IsValid() const { return handle_ != nullptr; }
  // Converts `count` pixels from `in` to `out`; without a handle `out` is left untouched.
  void Apply(const void* in, void* out, std::int32_t count) const;

 private:
  std::shared_ptr<IccProfile> input_;
  std::shared_ptr<IccProfile> output_;
  void* handle_ = nullptr;
};

}  // namespace Core
