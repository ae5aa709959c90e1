#pragma once
// The process-wide state of the conversion service: the job queue, the worker thread that watches
// the virtual printer, and the operations done for the calling user (their stored client settings
// and starting the workspace program).

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/conversion/client_settings.h"
#include "common/conversion/conversion_context.h"
#include "services/recaster/default_printer_guard.h"
#include "services/recaster/printer.h"
#include "services/recaster/server_engine.h"
#include "services/recaster/sync_queue.h"

namespace Recaster {

class WorkModule {
 public:
  // `programFolder` is where the workspace program is looked for (the service's own folder).
  explicit WorkModule(std::filesystem::path programFolder);
  ~WorkModule();
  WorkModule(const WorkModule&) = delete;
  WorkModule& operator=(const WorkModule&) = delete;

  // How long a job waits for its print: as long as its client waits for the outcome by default.
  static constexpr std::chrono::minutes kJobLifetime{10};
  // The most jobs that wait at once; each waits for a print of its own, so more are no client's.
  static constexpr std::size_t kMaxQueuedJobs = 256;

  Common::SyncQueue<Common::Conversion::ConversionContext>& Queue() { return queue_; }

  // Queues `job` for its print, to be withdrawn when no print took it within kJobLifetime.
  void AddJob(const Common::Conversion::ConversionContext& job);
  // When the job `conversionId` was queued through AddJob (seconds since 1970, rounded down), or
  // nothing when it was not or its lifetime is over.
  std::optional<std::int64_t> QueuedAt(const std::wstring& conversionId) const;
  // Withdraws the jobs added through AddJob whose lifetime ended before `now`, sets their fail
  // events, and puts the default printer back when one was withdrawn and no job waits any more.
  void ExpireJobs(std::chrono::steady_clock::time_point now);

  // Starts the worker unless it runs; StopWorker ends it and waits for it. Both may be called
  // from any thread, any number of times.
  void StartWorker();
  void StopWorker();
  bool WorkerRunning() const;

  // Opens the virtual printer that the worker watches, with `engine` taking its jobs; throws
  // Common::WinEx when CUPS has no such queue. Called before StartWorker.
  void OpenPrinter(ServerEngine& engine, const std::string& name = kPrinterName,
                   const std::filesystem::path& spoolRoot = {});
  // Makes the virtual printer the default printer of `session`'s user unless a guard exists (the
  // first pending job's user keeps it); without a virtual printer nothing needs changing.
  bool SetDefaultPrinter(std::uint32_t session);
  // Puts back the default printer that the guard changed, if any. The user is this process's own,
  // so there is no user to fail to reach: always true.
  bool RestoreDefaultPrinter();
  // The session whose job holds the guard, or nothing when none does.
  std::optional<std::uint32_t> GuardedSession() const;
  // A job waits for its print on the virtual printer, or holds the default printer: the service
  // must not end yet.
  bool HasPendingWork() const;

  // The settings stored for the request's application, or nothing when none are stored or they
  // cannot be read.
  std::optional<Common::Conversion::ClientSettings> LoadClientSettings(
      const Common::Conversion::ClientSettings& request) const;
  // Stores the record under its application's name; false when it cannot be stored.
  bool SaveClientSettings(const Common::Conversion::ClientSettings& record) const;
  // Starts the workspace program with `arguments`; false when it could not be started.
  bool StartMainApp(const std::vector<std::wstring>& arguments) const;

 private:
  void Watch();

  const std::filesystem::path programFolder_;
  Common::SyncQueue<Common::Conversion::ConversionContext> queue_;

  // Guards the worker, its stop flag and the remembered browser value.
  mutable std::mutex lock_;
  std::condition_variable stopRequested_;
  bool stopWatch_ = false;
  std::thread worker_;
  std::unique_ptr<Printer> printer_;
  // Called from the bus threads and the worker.
  mutable std::mutex guardLock_;
  std::shared_ptr<DefaultPrinterGuard> guard_;
  // When each job added through AddJob ends, by its conversion id, and when it was added.
  mutable std::mutex deadlinesLock_;
  std::multimap<std::chrono::steady_clock::time_point, std::wstring> deadlines_;
  std::map<std::wstring, std::int64_t> queuedAt_;
  // The browser's earlier print setting while it is switched; this platform has no such browser
  // setting, so it stays empty.
  std::shared_ptr<std::wstring> rememberedBrowserValue_;
};

}  // namespace Recaster
