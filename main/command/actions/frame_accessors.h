#pragma once
// How commands reach the application, its main frame, the active view and its document. The
// start-up code installs the process-wide ports; tests install fakes.

#include <string>

#include "main/command/active_view_ports.h"

namespace Command {

class ApplicationPort;
class DocumentControllerPort;
class DocumentPort;
class DocumentPermissions;
class FileOpenPort;
class FramePort;
class LocalizationPort;
class PermissionNoticePresenter;

struct WorkspacePorts {
  ApplicationPort* application = nullptr;
  FileOpenPort* fileOpen = nullptr;
  LocalizationPort* localization = nullptr;
  PermissionNoticePresenter* permissionNotice = nullptr;
};

// Replaces the installed ports and returns the previous ones.
WorkspacePorts InstallWorkspacePorts(const WorkspacePorts& ports);

ApplicationPort* GetApplication();
FileOpenPort* GetFileOpenManager();
LocalizationPort* GetLocalization();
PermissionNoticePresenter* GetPermissionNoticePresenter();

bool HasMainFrame();
// Null without a main frame.
FramePort* GetMainFrame();
bool HasActiveDocumentView();
// The active view's roles; all null without a main frame or an active view.
ActiveViewPorts GetActiveViewPorts();
// One role of the active view, null without it.
template <class Port>
Port* GetActiveView() {
  return GetActiveViewPorts().Get<Port>();
}
// The active view's document and its controller; null without an active view.
DocumentPort* GetActiveDocument();
DocumentControllerPort* GetActiveDocumentController();
DocumentPermissions* GetActiveDocumentPermissions();
// Whether the active view's document has finished loading and carries the ".wwf" flag.
bool IsActiveDocumentWwf();
// Whether the program runs in the previewers' hidden mode.
bool IsHiddenMode();
// The user's measurement unit (1 inches to 4 points): the application's, else the stored one.
int GetMeasurementUnit();

// The full path of the program file; empty when the system cannot tell.
std::wstring GetModuleFilePath();
// GetModuleFilePath cut before its last separator; empty when it has none.
std::wstring GetModuleDirectory();
// The folder part of a module path as GetModuleDirectory cuts it.
std::wstring ModuleDirectoryOf(const std::wstring& modulePath);

}  // namespace Command
