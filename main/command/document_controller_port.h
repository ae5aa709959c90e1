#pragma once
// What the commands use of the controller of an open document.

namespace Command {

class DocumentPermissions;

class DocumentControllerPort {
 public:
  virtual ~DocumentControllerPort() = default;
  virtual DocumentPermissions& GetPermissions() = 0;
  // The properties pane shows nothing (after a save, the shown object may be gone).
  virtual void ClearPropertiesView() = 0;
  // The signatures view lists the signatures of the saved file.
  virtual void RefreshSignaturesView() = 0;
};

}  // namespace Command
