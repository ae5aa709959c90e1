#pragma once
// Tells the printer watch when the backend has written a job's port file: the backend renames its
// hidden partial file to "<job id>.<extension>" once the data is complete, so a file moved into
// the user's port folder is a finished job. The backend makes the printer's folder and the user's
// on the first print; until they exist the folders above them are watched for them.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Recaster {

class PortFolderWatch {
 public:
  explicit PortFolderWatch(std::filesystem::path portFolder);
  ~PortFolderWatch();
  PortFolderWatch(const PortFolderWatch&) = delete;
  PortFolderWatch& operator=(const PortFolderWatch&) = delete;

  // Whether the port folder or a folder above it is watched; false leaves the caller to poll.
  bool Watching() const;
  // Readable when something arrived; -1 without a watch.
  int Descriptor() const { return fd_; }
  // The names of the files moved into the port folder since the last call; never waits.
  std::vector<std::string> TakeArrived();
  // Whether the port folder came since the last call: a file moved in before its watch was seen by
  // no one.
  bool TakeFolderCame() { return std::exchange(folderCame_, false); }

 private:
  // Watches the folders from `level` down as far as they exist.
  void WatchFrom(std::size_t level);

  // The spool folder, the printer's folder and the port folder, with their watches (-1: none).
  std::vector<std::filesystem::path> folders_;
  std::vector<int> watches_;
  int fd_ = -1;
  bool folderCame_ = false;
};

}  // namespace Recaster
