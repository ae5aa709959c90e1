#pragma once
// How the view runs, refreshes and notifies commands by id. The program uses the command
// registry; tests record the calls.

namespace View {

class ViewCommands {
 public:
  virtual ~ViewCommands() = default;
  virtual void Run(int id) = 0;
  // Runs with a single boolean parameter (save-as with false).
  virtual void RunWithFlag(int id, bool flag) = 0;
  virtual void Refresh(int id) = 0;
  virtual void Notify(int group) = 0;
};

// Through ActionRegistry.
class RegistryViewCommands : public ViewCommands {
 public:
  void Run(int id) override;
  void RunWithFlag(int id, bool flag) override;
  void Refresh(int id) override;
  void Notify(int group) override;
};

}  // namespace View
