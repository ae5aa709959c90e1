#include "main/app/startup/command_line_info_ex.h"

#include <array>
#include <string_view>

namespace App {

namespace {

enum class Switch { ClosePrevious, HideMode, Empty, NewInstance, StartServerPipe, Std };

struct SwitchWord {
  std::wstring_view word;
  Switch which;
};

// Compared in this order, exactly and with case.
constexpr std::array<SwitchWord, 7> kSwitches{{
    {L"ClosePreviousInstance", Switch::ClosePrevious},
    {L"-close-previous-instance", Switch::ClosePrevious},
    {L"hideMode", Switch::HideMode},
    {L"empty", Switch::Empty},
    {L"newInstance", Switch::NewInstance},
    {L"startServerPipe", Switch::StartServerPipe},
    {L"std", Switch::Std},
}};

bool IsSwitchWord(std::wstring_view word) {
  if (word == L"cc") return true;
  for (const SwitchWord& entry : kSwitches) {
    if (entry.word == word) return true;
  }
  return false;
}

}  // namespace

void CommandLineInfoEx::Parse(const std::vector<std::wstring>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::wstring& argument = arguments[i];
    bool flag = !argument.empty() && (argument.front() == L'-' || argument.front() == L'/');
    // An absolute path begins with "/" too: such an argument is a flag only when it is a switch.
    if (flag && argument.front() == L'/' && !IsSwitchWord(std::wstring_view(argument).substr(1))) flag = false;
    ParseParam(flag ? argument.substr(1) : argument, flag, i + 1 == arguments.size());
  }
  // Settled after the whole line, so that a file named before a switch still opens.
  ParseLast();
}

void CommandLineInfoEx::ParseParam(const std::wstring& param, bool flag, bool last) {
  if (!flag && pipeNameExpected_) {
    pipeName = param;
    pipeNameExpected_ = false;
    return;
  }
  for (const SwitchWord& entry : kSwitches) {
    if (entry.word != param) continue;
    switch (entry.which) {
      case Switch::ClosePrevious: closePreviousInstance = true; break;
      case Switch::HideMode: hideMode = true; break;
      case Switch::Empty: empty = true; break;
      case Switch::NewInstance: newInstance = true; break;
      case Switch::StartServerPipe:
        startServerPipe = true;
        pipeNameExpected_ = true;
        break;
      case Switch::Std: std = true; break;
    }
    return;
  }
  if (param == L"cc") cc = true;
  ParseStandard(param, flag);
  if (last) ParseLast();
}

void CommandLineInfoEx::ParseStandard(const std::wstring& param, bool flag) {
  // Flags of no meaning here are ignored; the first plain argument names the file.
  if (flag) return;
  if (fileName.empty()) fileName = param;
  fileNames.push_back(param);
}

void CommandLineInfoEx::ParseLast() {
  if (shellCommand == ShellCommand::FileNew && !fileName.empty()) shellCommand = ShellCommand::FileOpen;
}

}  // namespace App
