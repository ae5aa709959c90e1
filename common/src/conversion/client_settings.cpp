#include "common/conversion/client_settings.h"

#include "common/process/session.h"

namespace Common::Conversion {

ClientSettings::ClientSettings() : SessionID(GetCurrentSessionId()) {}

}  // namespace Common::Conversion
