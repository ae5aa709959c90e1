#pragma once
// The server engine while none can be reached: every job is refused, so that the print-job
// handler signals the job's failure to a waiting client.

#include <stdexcept>

#include "services/recaster/server_engine.h"

namespace Recaster {

class UnavailableServerEngine : public ServerEngine {
 public:
  void PsToPdf(const Common::Conversion::ConversionContext&, const std::filesystem::path&) override {
    throw std::runtime_error("the server engine is not available");
  }
};

}  // namespace Recaster
