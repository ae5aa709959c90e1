#pragma once
// Whether a quick find walks the document (text positions then unload the pages it leaves
// behind) and whether the quick-find command is busy (its commands show disabled meanwhile).
// One record for the process: the GUI thread sets the flags while the search thread reads them,
// so both are atomic and nothing else guards them.

#include <atomic>

namespace Core {

class QuickFindState {
 public:
  // Made on first use; both flags start false.
  static QuickFindState& Instance();

  void SetRunning() { running_.store(true); }
  void ClearRunning() { running_.store(false); }
  bool IsRunning() const { return running_.load(); }
  bool IsActive() const { return active_.load(); }
  void SetActive(bool active) { active_.store(active); }

 private:
  QuickFindState() = default;

  std::atomic<bool> running_{false};
  std::atomic<bool> active_{false};
};

}  // namespace Core
