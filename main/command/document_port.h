#pragma once
// What the commands use of an open document (the workspace's PDF document).

#include <string>

namespace Command {

class DocumentPort {
 public:
  virtual ~DocumentPort() = default;
  // Whether loading has finished; commands touch a document only after it.
  virtual bool IsLoaded() const = 0;
  virtual bool IsModified() const = 0;
  // Loaded from a ".wwf" file or derived from one.
  virtual bool IsWwf() const = 0;
  // Saves in place, or through Save As when the file has no path or is read-only.
  virtual bool DoFileSave() = 0;
  virtual void SaveAs(bool preselect) = 0;
  // Asks to save a modified document, then closes it unless cancelled.
  virtual void CloseWithPrompt() = 0;
  // The export commands: the conversion's dialog for the target (empty: the dialog proposes one)
  // from the 0-based page, then its converter; true when the dialog ended with OK.
  virtual bool ConvertToWord(const std::wstring& /*target*/, int /*page*/) { return false; }
  virtual bool ConvertToExcel(const std::wstring& /*target*/, int /*page*/) { return false; }
  virtual bool ConvertToHtml(const std::wstring& /*target*/, int /*page*/) { return false; }
  virtual bool ConvertToTxt(const std::wstring& /*target*/, int /*page*/) { return false; }
  virtual bool ExportImages(int /*page*/) { return false; }
  // The print dialog and its job (the document's print permission asked first).
  virtual void Print() {}
  // The security dialogs, after the permissions password was asked for when the document has one:
  // the open password, or the permissions and their password. True when the dialog applied a
  // change (taken at the next save).
  virtual bool ChangeOpenPassword() { return false; }
  virtual bool ChangeSecuritySettings() { return false; }
  // The document's file in a new mail (saved first when the user agrees).
  virtual void Send() {}
  // The document properties dialog; read-only, after the notice, when the permissions refuse
  // changing them.
  virtual void ShowProperties() {}
};

}  // namespace Command
