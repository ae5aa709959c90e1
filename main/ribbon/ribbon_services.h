#pragma once
// What the ribbon uses of the main frame and the application above it: the recent-files list,
// the frame's own exit command and the stored signatures. The frame implements it; tests record.

#include <cstddef>
#include <string>
#include <vector>

class RibbonServices {
 public:
  virtual ~RibbonServices() = default;

  // The recently opened documents, newest first.
  virtual std::vector<std::wstring> RecentFiles() { return {}; }
  virtual void OpenRecentFile(std::size_t /*index*/) {}
  // The class library's exit command: closes the main window as its close box does.
  virtual void Exit() {}
  // How many signatures the user has stored.
  virtual int StoredSignatureCount() { return 0; }
};
