#include "common/conversion/session_id_context.h"

#include "common/process/session.h"

namespace Common {

SessionIdContext::SessionIdContext() : SessionId(GetCurrentSessionId()) {}

}  // namespace Common
