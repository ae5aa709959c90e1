#pragma once
// What the app object of document scripts reaches of the program: its message box, its sounds,
// the commands a script may run and the texts of the interface language. One host serves every
// document (the program's is in main/document); tests fake it. Called on the GUI thread, from
// inside a running script. Without a host the app object shows nothing, plays nothing, runs
// nothing and answers empty texts.

#include <string>
#include <vector>

namespace JavaScript {

enum class BeepKind { kDefault, kError, kWarning, kQuestion, kInformation };

class ScriptAppHost {
 public:
  // Message box button ids, as the program's message box answers them.
  static constexpr int kOk = 1, kCancel = 2, kYes = 6, kNo = 7;

  virtual ~ScriptAppHost() = default;

  // Shows the message box modally, without an icon, with the buttons left to right; answers the
  // id of the button pressed (or whatever the box ends with when it is closed otherwise).
  virtual int ShowButtons(const std::wstring& title, const std::wstring& message, const std::vector<int>& buttons) = 0;
  virtual void Beep(BeepKind kind) = 0;
  // Runs the command of the id as a menu choice does: only when it is enabled.
  virtual void RunCommand(int id) = 0;
  // The text of the key in the interface language; empty when there is none.
  virtual std::wstring GetText(const std::wstring& key) = 0;
};

// The host of every app object from now on (null: none). The host must outlive its use.
void SetScriptAppHost(ScriptAppHost* host);
ScriptAppHost* GetScriptAppHost();

}  // namespace JavaScript
