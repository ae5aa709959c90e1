#pragma once
// The server engine reached on the session bus: each job goes to the engine's PsToPdf, which the
// bus starts on the first call. The engine answers once it has taken the job.

#include <chrono>

#include "services/recaster/server_engine.h"

namespace Recaster {

class BusServerEngine : public ServerEngine {
 public:
  // Long enough for the bus to start the engine.
  static constexpr std::chrono::seconds kCallTimeout{30};

  // Raises Platform::BusError when the engine cannot be reached or refuses the job.
  void PsToPdf(const Common::Conversion::ConversionContext& job, const std::filesystem::path& psFile) override;
};

}  // namespace Recaster
