#pragma once
// The folder picker of the export dialogs and the scanner wizard: the chosen folder, empty when
// none was chosen. GUI thread.

#include <string>

namespace Platform::Ui {
class Window;
}

namespace Dialogs {

std::wstring BrowseForFolder(Platform::Ui::Window* owner);

}  // namespace Dialogs
