#pragma once
// Making the program the user's choice for ".pdf" and ".wwf", giving that choice back to the
// previous handlers, and telling which program opens an extension. The user's choice is the
// default application of the extension's MIME type in the user's mimeapps.list; a ProgID stands
// for the desktop entry DesktopEntryOfProgId names, which must be installed for the choice to take
// effect. The previous handlers are remembered under the settings key path of the current user.
// No failure reaches the caller: reads give empty texts and failed writes are skipped one by one.

#include <string>

namespace Common {

class FileAssociation {
 public:
  FileAssociation(std::wstring applicationName, std::wstring progId, std::wstring settingsKeyPath);

  // True when the user's handler of ".pdf" is this record's ProgID (exact comparison).
  bool IsCurrentHandler() const;
  // Makes the ProgID (and the ProgID + ".WWF") the choice for ".pdf" (and ".wwf"), remembering
  // the handlers that were there unless they were ours already.
  void MakeDefault() const;
  // Gives both extensions back to the remembered handlers, only while the program is the handler
  // of ".pdf"; an extension with no remembered handler loses the user's choice.
  void RestorePrevious() const;

  const std::wstring& ApplicationName() const { return applicationName_; }
  const std::wstring& ProgId() const { return progId_; }

 private:
  std::wstring applicationName_;
  std::wstring progId_;
  std::wstring settingsKeyPath_;
};

// The desktop entry of a ProgID: letters, digits, '.', '-' and '_' kept, everything else '-',
// followed by ".desktop" ("Kelo PDF 5" gives "Kelo-PDF-5.desktop").
std::wstring DesktopEntryOfProgId(const std::wstring& progId);

// The desktop entry that opens an extension: the user's choice, else the system's; empty when
// neither names one.
std::wstring GetProgIdOfExtension(const std::wstring& extension);

// The command of a verb of a desktop entry (its Exec line for "open"); empty when there is none.
std::wstring GetShellCommand(const std::wstring& verb, const std::wstring& progId);

// The bare name of the program that opens an extension ("firefox"); empty when unknown.
std::wstring GetHandlerProgramName(const std::wstring& extension);

// The bare program name of a command line: its program part (quoted, or up to the first blank)
// read as a path, without folders and extension. Separators are '/', else '\', else ':'.
std::wstring ProgramNameOfCommand(const std::wstring& command);

}  // namespace Common
