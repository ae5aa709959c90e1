#pragma once
// What the export dialogs ask of the user besides their own controls: questions, a Save As
// dialog and the folder picker. The program's run the message box and the modal file dialogs;
// tests give their own.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Dialogs {

struct ExportPrompts {
  // A message box (title, text, button ids, icon kind): the id of the button pressed.
  std::function<int(const std::wstring& title, const std::wstring& text, const std::vector<int>& buttons,
                    unsigned iconKind)>
      ask;
  // A Save As dialog for text files proposing `fileName`: the chosen path, none when cancelled.
  std::function<std::optional<std::wstring>(const std::wstring& fileName)> saveText;
  // The folder picker: the chosen folder, empty when none was chosen.
  std::function<std::wstring()> browseFolder;

  // The checks both export dialogs make on OK, asking through `ask` (without it a bad range is
  // refused silently and an existing file is replaced). A page range that is not valid: warns and
  // answers false.
  bool AcceptPageRange(const std::wstring& title, bool valid) const;
  // An existing target other than the file the dialog was opened with: asks whether to replace
  // it (forgetting `openedWith`), false for No.
  bool AcceptTarget(const std::wstring& title, const std::wstring& target, std::wstring& openedWith) const;

  // The program's prompts over `owner` (the main window when null).
  static ExportPrompts Program(void* owner = nullptr);
};

}  // namespace Dialogs
