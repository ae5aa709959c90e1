#pragma once
// Searches folder trees in the background for files whose names match wildcard masks ("*.pdf"),
// and tells listeners how far the search has come.

#include <boost/signals2/connection.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Common::FileSystem {

class Scanner {
 public:
  struct State {
    enum Enumeration { Stopped = 0, Started = 1, Completed = 2, Finished = 3 };
  };
  class ScannerImpl;

  Scanner();
  // Stops a search that still runs (without telling listeners) and waits for its threads.
  ~Scanner();
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // Searches the folders (symbolic links are not followed; folders that are the same object as
  // one of `excluded` are skipped, as are folders that cannot be read) for files whose names
  // match one of the masks without regard to case: "*" stands for any run of characters, "?" for
  // none or one. Returns at once; listeners hear Started, then Completed and Finished when done.
  // Raises std::invalid_argument ("Paths < 1", then "FileMask < 1") for an empty folder or mask
  // list, and std::logic_error while a search runs.
  void Start(std::vector<std::wstring> folders, std::vector<std::wstring> excluded, std::vector<std::wstring> masks);
  // Ends a running search, waits for its threads and tells listeners Stopped and Finished on the
  // calling thread; what was found until then stays readable. Returns at once when no search runs
  // or another Stop is under way.
  void Stop();
  // The paths found by the last search, in the order they were found.
  void GetFoundFiles(std::vector<std::wstring>& files) const;
  // The callback runs on the thread that changes the state; it may read the found files but must
  // not start or stop the scanner.
  boost::signals2::connection ConnectStateChanged(const std::function<void(State::Enumeration)>& callback);

 private:
  std::unique_ptr<ScannerImpl> impl_;
};

}  // namespace Common::FileSystem
