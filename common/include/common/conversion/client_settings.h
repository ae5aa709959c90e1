#pragma once
// The stored conversion preferences of one client application, loaded from and saved through the
// conversion service. The field names are also the element names of the record's XML form.

#include <cstdint>
#include <string>

namespace Common::Conversion {

class ClientSettings {
 public:
  // Everything on, for the session of the current process and no application.
  ClientSettings();

  bool OpenAfterConverting = true;
  bool ChooseFileName = true;
  bool ShowToolbarButtons = true;
  std::uint32_t SessionID = 0;
  std::wstring ApplicationName;
};

}  // namespace Common::Conversion
