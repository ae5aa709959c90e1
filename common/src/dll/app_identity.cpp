#include "common/dll/app_identity.h"

namespace Common {

AppIdentity& AppIdentity::Instance() {
  static AppIdentity identity;
  return identity;
}

bool SetAppUserModelId(std::wstring_view identity) {
  if (identity.empty()) return false;
  AppIdentity::Instance().Set(identity);
  return true;
}

}  // namespace Common
