#pragma once
// The server engine as the print-job handler sees it: it takes a job and its PostScript file, and
// from then on owns the file and signals the job's outcome through its success and fail events.

#include <filesystem>

#include "common/conversion/conversion_context.h"

namespace Recaster {

class ServerEngine {
 public:
  virtual ~ServerEngine() = default;
  // Returns once the engine has taken the job; throws (any std::exception) when the engine cannot
  // be reached or refuses it.
  virtual void PsToPdf(const Common::Conversion::ConversionContext& job, const std::filesystem::path& psFile) = 0;
};

}  // namespace Recaster
