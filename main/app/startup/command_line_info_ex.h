#pragma once
// The program's command line: its own switches and, as a shell would pass them, the file to open.
// Filled once at start-up, before anything else, by Parse (or ParseParam per argument).

#include <string>
#include <vector>

namespace App {

enum class ShellCommand { FileNew = 0, FileOpen = 1 };

class CommandLineInfoEx {
 public:
  // Walks `arguments` (without the program name): a leading "-" or "/" is cut off and marks a
  // flag; then ParseParam for each, and the end of the line is settled once after the last.
  void Parse(const std::vector<std::wstring>& arguments);

  // One argument as the walk hands it over; `param` is already without its leading "-" or "/".
  void ParseParam(const std::wstring& param, bool flag, bool last);

  bool closePreviousInstance = false;
  bool hideMode = false;
  bool empty = false;  // recorded; nothing acts on it
  bool newInstance = false;
  bool startServerPipe = false;
  bool cc = false;  // re-save the named PDF in place and end
  bool std = false;  // recorded; nothing acts on it
  std::wstring pipeName;

  ShellCommand shellCommand = ShellCommand::FileNew;
  std::wstring fileName;
  // Every plain argument in order (a desktop passes several files); the first is `fileName`.
  std::vector<std::wstring> fileNames;

 private:
  void ParseStandard(const std::wstring& param, bool flag);
  void ParseLast();

  // Set by "startServerPipe" until the next argument that is not a flag names the pipe.
  bool pipeNameExpected_ = false;
};

}  // namespace App
