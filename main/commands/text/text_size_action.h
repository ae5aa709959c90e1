#pragma once
// The text size box (2332): the size typed into it goes to the selected text, a size below half a
// point as half a point. A text that is no number, or a negative, infinite or empty one, is refused:
// nothing changes and the box shows the size it had. Offered with the edit and type-text tools.

#include <string>

#include "main/command/permissions/permission.h"
#include "main/command/tool.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class TextSizeAction : public CommandAction {
 public:
  static constexpr unsigned kChangeFonts = Command::Permission::kChangeFonts;
  static constexpr float kSmallestSize = 0.5f;

  TextSizeAction();

  void GetValue(Command::ActionParams& out) override;
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;

  float GetSize() const { return size_; }
  // The whole text (white space around it aside) read as a finite number; false when it does
  // not read as one.
  static bool ReadSize(const std::wstring& text, float& size);
  // At most four significant digits, neither fixed nor scientific.
  static std::wstring FormatSize(float size);

 private:
  float size_ = -1.0f;
};

}  // namespace Commands
