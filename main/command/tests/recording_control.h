#pragma once
// A control that writes down everything its action sends it.

#include <string>
#include <vector>

#include "main/command/actions/action_params.h"
#include "main/command/actions/cstring.h"
#include "main/command/controls/action_control.h"

namespace KeloTest {

class RecordingControl : public Command::ActionControl {
 public:
  std::vector<std::string> seen;
  bool commandBar = false;

  void Enable() override { seen.push_back("Enable"); }
  void Disable() override { seen.push_back("Disable"); }
  void Check() override { seen.push_back("Check"); }
  void Uncheck() override { seen.push_back("Uncheck"); }
  void Show() override { seen.push_back("Show"); }
  void Hide() override { seen.push_back("Hide"); }
  bool IsCommandBarControl() const override { return commandBar; }
  void Refresh(const Command::ActionParams& params) override {
    if (const auto* text = Command::AsParams<Command::CString>(params)) {
      seen.push_back("Refresh text " + std::string(text->value.begin(), text->value.end()));
    } else if (const auto* whole = Command::AsParams<int>(params)) {
      seen.push_back("Refresh int " + std::to_string(whole->value));
    } else if (Command::AsParams<float>(params)) {
      seen.push_back("Refresh float");
    } else {
      seen.push_back("Refresh");
    }
  }
};

}  // namespace KeloTest
