#pragma once
// The workings of the scanner: a scanning thread that runs one search, and worker threads that
// take folders from a shared queue and walk them. A worker that meets a sub-folder while another
// worker waits for work puts the sub-folder in the queue instead of walking it itself.

#include <boost/regex.hpp>
#include <boost/signals2/signal.hpp>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "common/file_system/scanner.h"

namespace Common::FileSystem {

class Scanner::ScannerImpl {
 public:
  static constexpr unsigned kWorkerCount = 2;

  ScannerImpl() = default;
  ~ScannerImpl();

  void Start(std::vector<std::wstring> folders, std::vector<std::wstring> excluded, std::vector<std::wstring> masks);
  void Stop();
  void GetFoundFiles(std::vector<std::wstring>& files) const;
  boost::signals2::connection Connect(const std::function<void(State::Enumeration)>& callback);

 private:
  void Run(std::vector<std::filesystem::path> folders);
  void Work();
  void Walk(const std::filesystem::path& folder, std::vector<std::wstring>& found);
  bool IsExcluded(const std::filesystem::path& folder) const;
  bool MatchesMask(const std::filesystem::path& file) const;
  // Puts the folder in the queue when a worker waits for work and nothing else is queued.
  bool HandOut(const std::filesystem::path& folder);
  void JoinScanThread();

  boost::signals2::signal<void(State::Enumeration)> stateChanged_;

  // Set up by Start before the threads run, read only while they run.
  boost::wregex mask_;
  std::vector<std::filesystem::path> excluded_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  // Guarded by mutex_.
  std::deque<std::filesystem::path> queue_;
  unsigned busy_ = 0;
  bool running_ = false;
  bool stopping_ = false;
  bool completing_ = false;
  bool noMoreWork_ = false;
  std::vector<std::wstring> found_;

  // Read by the walks at every entry.
  std::atomic<bool> stop_{false};

  // Only one thread at a time starts, stops or joins.
  std::mutex threadMutex_;
  std::thread scanThread_;
};

}  // namespace Common::FileSystem
