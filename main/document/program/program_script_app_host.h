#pragma once
// What document scripts reach of the program through their app object: the program's message box
// over the main window, the desktop's alert sound, the commands of the command table (run only when
// enabled, as a menu choice runs them) and the texts of the interface language. One serves every
// document; the start-up installs it while the script engine runs.

#include "core/forms/script/script_app_host.h"

namespace Documents {

class ProgramScriptAppHost : public JavaScript::ScriptAppHost {
 public:
  int ShowButtons(const std::wstring& title, const std::wstring& message, const std::vector<int>& buttons) override;
  // The desktop has one alert sound: every kind plays it.
  void Beep(JavaScript::BeepKind kind) override;
  void RunCommand(int id) override;
  std::wstring GetText(const std::wstring& key) override;
};

}  // namespace Documents
