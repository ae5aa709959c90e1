#pragma once
// The process's one carrier of a client's stored conversion preferences to and from the
// conversion service, which keeps them per user and application.

#include "common/conversion/conversion_interfaces.h"
#include "common/singleton.h"

namespace RecasterLib {

class ClientSettingsProxy : public Common::Conversion::IClientSettings, public Common::Singleton<ClientSettingsProxy> {
  friend class Common::Singleton<ClientSettingsProxy>;

 public:
  // True when the service answered with a readable record, which then replaces `settings`;
  // otherwise `settings` keeps what the caller gave it (its defaults).
  bool Load(Common::Conversion::ClientSettings& settings) override;
  bool Save(const Common::Conversion::ClientSettings& settings) override;

 private:
  ClientSettingsProxy() = default;
  ~ClientSettingsProxy() = default;
};

}  // namespace RecasterLib
