#pragma once
// The face of the user interface's font for an interface language: "Meiryo UI" for Japanese (5)
// and Chinese (8), "Tahoma" for every other language. Where the face is not installed, the font
// system substitutes its nearest match.

#include <string>

namespace Dialogs {

class UIFontProvider {
 public:
  static constexpr int Japanese = 5;
  static constexpr int Chinese = 8;

  static std::wstring GetFaceName(int language);
  // The face for the current interface language.
  static std::wstring GetCurrentFaceName();
};

}  // namespace Dialogs
