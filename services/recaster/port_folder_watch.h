#pragma once
// Tells the printer watch when the backend has written a job's port file: the backend renames its
// hidden partial file to "<job id>.<extension>" once the data is complete, so a file moved into
// the user's port folder is a finished job. The backend makes the printer's folder and the user's
// on the first print; until they exist the folders above them are watched for them. A watch that
// could not be added (a folder not yet the user's) is tried again on every call, and each time the
// port folder's watch is added the files already in it count as arrived, so none is left unseen.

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
  // Whether a folder that is there could not be watched: the caller looks again soon, as nothing
  // would wake it.
  bool Retrying() const { return retrying_; }
  // Readable when something arrived; -1 without a watch.
  int Descriptor() const { return fd_; }
  // The names of the files moved into the port folder since the last call, and of those found in
  // it as its watch was added; never waits.
  std::vector<std::string> TakeArrived();
  // Whether the port folder came since the last call.
  bool TakeFolderCame() { return std::exchange(folderCame_, false); }

 private:
  // Watches the folders from `level` down as far as they exist.
  void WatchFrom(std::size_t level);
  // The first level without a watch; the number of levels when all have one.
  std::size_t FirstUnwatched() const;

  // The spool folder, the printer's folder and the port folder, with their watches (-1: none).
  std::vector<std::filesystem::path> folders_;
  std::vector<int> watches_;
  int fd_ = -1;
  bool folderCame_ = false;
  bool retrying_ = false;
  // Found in the port folder as its watch was added, not yet taken.
  std::vector<std::string> found_;
};

}  // namespace Recaster
