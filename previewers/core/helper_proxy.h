#pragma once
// The conversion service's start request for the previewers: the service starts the workspace
// program from its own folder, in the caller's login session, with the arguments given. Every
// failure (no bus, no service, a refusal) answers false; nothing is shown.

#include <cstdint>
#include <string>
#include <vector>

#include "common/singleton.h"

namespace RecasterLib {

class HelperProxy : public Common::Singleton<HelperProxy> {
 public:
  virtual ~HelperProxy() = default;
  virtual bool StartMainApp(const std::vector<std::string>& arguments, std::uint32_t sessionId);

 private:
  friend class Common::Singleton<HelperProxy>;
  HelperProxy() = default;
};

}  // namespace RecasterLib
