#pragma once
// Shows the permission notice modally. The GUI layer implements it over its dialog base; without
// a presenter no notice is shown.

namespace Command {

class PermissionDialog;

class PermissionNoticePresenter {
 public:
  virtual ~PermissionNoticePresenter() = default;
  // Returns when the notice was closed, by any means; the dialog then holds the user's choice.
  virtual void RunModal(PermissionDialog& dialog) = 0;
};

}  // namespace Command
