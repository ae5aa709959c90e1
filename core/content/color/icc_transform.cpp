/*
 * Builds one Little CMS transform in the constructor, runs it over pixels and deletes it with the
 * object. A missing or invalid profile leaves the handle null, and Apply then does nothing.
 */
#include "core/content/color/icc_transform.h"

#include <lcms2.h>

#include <mutex>

#include "core/content/color/icc_profile.h"

namespace Core {

namespace {
// One lock for all transforms, built on first use and so ready even for a transform made during
// static initialisation.
std::mutex& CreationLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

IccTransform::IccTransform(std::shared_ptr<IccProfile> input, std::uint32_t inputFormat,
                           std::shared_ptr<IccProfile> output, std::uint32_t outputFormat, std::int32_t intent,
                           IccEvaluation evaluation)
    : input_(std::move(input)), output_(std::move(output)) {
  if (!input_ || !input_->IsValid() || !output_ || !output_->IsValid()) return;
  // The ICC intents are numbered 0 to 3; any other value, such as -1 or 9, becomes perceptual, 0.
  if (intent < 0 || intent > 3) intent = INTENT_PERCEPTUAL;
  const std::lock_guard<std::mutex> guard(CreationLock());
  handle_ = cmsCreateTransform(static_cast<cmsHPROFILE>(input_->GetHandle()), inputFormat,
                               static_cast<cmsHPROFILE>(output_->GetHandle()), outputFormat,
                               static_cast<cmsUInt32Number>(intent),
                               evaluation == IccEvaluation::kAsProfiles ? cmsFLAGS_NOOPTIMIZE : 0);
}

IccTransform::~IccTransform() {
  if (handle_) cmsDeleteTransform(static_cast<cmsHTRANSFORM>(handle_));
}

void IccTransform::Apply(const void* in, void* out, std::int32_t count) const {
  if (!handle_ || !in || !out || count <= 0) return;
  cmsDoTransform(static_cast<cmsHTRANSFORM>(handle_), in, out, static_cast<cmsUInt32Number>(count));
}

}  // namespace Core
