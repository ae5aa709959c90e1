#include "main/command/actions/frame_accessors.h"

#include "main/command/application_port.h"
#include "main/command/document_controller_port.h"
#include "main/command/document_port.h"
#include "main/command/frame_port.h"
#include "main/command/settings/page_setup_preferences.h"
#include "main/command/view_document_port.h"
#include "platform/module_path.h"
#include "platform/wide_path.h"

namespace Command {

namespace {

WorkspacePorts& Ports() {
  static WorkspacePorts ports;
  return ports;
}

}  // namespace

WorkspacePorts InstallWorkspacePorts(const WorkspacePorts& ports) {
  const WorkspacePorts previous = Ports();
  Ports() = ports;
  return previous;
}

ApplicationPort* GetApplication() { return Ports().application; }
FileOpenPort* GetFileOpenManager() { return Ports().fileOpen; }
LocalizationPort* GetLocalization() { return Ports().localization; }
PermissionNoticePresenter* GetPermissionNoticePresenter() { return Ports().permissionNotice; }

FramePort* GetMainFrame() {
  ApplicationPort* application = GetApplication();
  return application ? application->GetMainFrame() : nullptr;
}

bool HasMainFrame() { return GetMainFrame() != nullptr; }

int GetMeasurementUnit() {
  if (const ApplicationPort* application = GetApplication()) return application->GetDefaultPageSize().unit;
  PageSetupPreferences stored;
  stored.Load();
  return stored.unit;
}

ActiveViewPorts GetActiveViewPorts() {
  FramePort* frame = GetMainFrame();
  return frame ? frame->GetActiveViewPorts() : ActiveViewPorts{};
}

bool HasActiveDocumentView() { return GetActiveViewPorts().Any(); }

DocumentPort* GetActiveDocument() {
  ViewDocumentPort* view = GetActiveView<ViewDocumentPort>();
  return view ? view->GetDocument() : nullptr;
}

DocumentControllerPort* GetActiveDocumentController() {
  ViewDocumentPort* view = GetActiveView<ViewDocumentPort>();
  return view ? view->GetDocumentController() : nullptr;
}

DocumentPermissions* GetActiveDocumentPermissions() {
  DocumentControllerPort* controller = GetActiveDocumentController();
  return controller ? &controller->GetPermissions() : nullptr;
}

bool IsActiveDocumentWwf() {
  DocumentPort* document = GetActiveDocument();
  return document && document->IsLoaded() && document->IsWwf();
}

bool IsHiddenMode() {
  ApplicationPort* application = GetApplication();
  return application && application->IsHiddenMode();
}

std::wstring GetModuleFilePath() {
  const auto path = Platform::ExecutablePath();
  return path ? Platform::FromPath(*path) : std::wstring();
}

std::wstring ModuleDirectoryOf(const std::wstring& modulePath) {
  const auto last = modulePath.find_last_of(L'/');
  return last == std::wstring::npos ? std::wstring() : modulePath.substr(0, last);
}

std::wstring GetModuleDirectory() { return ModuleDirectoryOf(GetModuleFilePath()); }

}  // namespace Command
