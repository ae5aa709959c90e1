#pragma once
// The file manager's "Convert to PDF" commands: for a selection whose first file is no PDF, two
// items that start the workspace program with that file, which converts it as it opens it. The
// e-mail command first sets "SendMail". The handler converts nothing itself and keeps nothing
// but the selected file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "addins/shellpop/menu.h"
#include "addins/shellpop/shell_result.h"

namespace Shellpop {

// What the host asks to run: a command offset from the first command id, or a verb by name.
struct CommandInvocation {
  std::variant<unsigned, std::string> verb;
};

// The kinds of text a host may ask GetCommandString for; the handler offers none of them.
enum class CommandStringKind { VerbName, HelpText, Validate };

class CPDFShellpop {
 public:
  // Starts `program` with `arguments` after its name, without waiting; true when it started.
  using ProgramStarter =
      std::function<bool(const std::filesystem::path& program, const std::vector<std::string>& arguments)>;

  // Starts the workspace program as a process of its own that is not waited for, finding it in
  // the program folder (Platform::ProgramFolder) unless the settings name another install folder.
  CPDFShellpop();
  // `programFolder` is where the workspace program is installed with the handler; empty for none.
  CPDFShellpop(ProgramStarter starter, std::filesystem::path programFolder);

  // The selection: its first file is the one the commands act on. kInvalidArgument when there is
  // none, or when its name has no extension or the extension is ".pdf" in any ASCII case.
  ShellResult Initialize(const std::vector<std::filesystem::path>& files);

  // Separator, "Convert to PDF", "Convert to PDF and Email", separator from `index` on, with
  // the command ids `firstCommandId` + 0 to 3; a success counting the ids used (0 or 4).
  ShellResult QueryContextMenu(IMenu& menu, unsigned index, unsigned firstCommandId, unsigned lastCommandId,
                               unsigned flags);

  // Offset 1 converts, 2 converts and mails; the separators do nothing. A verb by name is refused.
  ShellResult InvokeCommand(const CommandInvocation& invocation);

  // No verbs and no help texts: offset 0 succeeds with an empty text, every other is refused.
  ShellResult GetCommandString(unsigned commandOffset, CommandStringKind kind, std::string& text) const;

  // Sets "SendMail" when asked, finds the workspace program and starts it with the selected file
  // as its one argument; true when it started. The program is the one in the install folder that
  // the settings record (the program records its own at its first start) when a runnable one is
  // there, else the one installed with the handler.
  bool ConvertSelectedFile(bool sendMail);

  const std::filesystem::path& SelectedFile() const { return selectedFile_; }

 private:
  ProgramStarter starter_;
  std::filesystem::path programFolder_;
  std::filesystem::path selectedFile_;
};

// The extension of a file name as the handler compares it: from the last "." of the last path
// component on, dot included, ASCII letters lower-cased; empty when that component has no dot.
std::string LowerCaseExtension(const std::filesystem::path& file);

// The workspace program in the install folder: the folder and "kelo-pdf-5" with one separator.
// Empty when the folder is not absolute.
std::filesystem::path WorkspaceProgramIn(const std::filesystem::path& folder);

}  // namespace Shellpop
