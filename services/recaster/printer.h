#pragma once
// The virtual printer as the conversion service watches it: a CUPS queue whose backend writes
// each job's data into the printing user's port folder as "<job id>.ps" (or ".pdf"). The watch
// wakes when such a file is finished, and while a job waits for its print it also follows the
// queue's jobs through a pulled event subscription (a cancelled print writes no file); when a job
// of this service's user is done, the handler takes the pending job context and hands it with the
// port file to the server engine. The jobs that completed while no service ran, or whose
// conversion the engine did not finish, are handed over as the watch starts.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "common/conversion/conversion_context.h"
#include "common/product_name.h"
#include "platform/print_server.h"
#include "services/recaster/port_folder_watch.h"
#include "services/recaster/server_engine.h"
#include "services/recaster/sync_queue.h"

namespace Recaster {

// The queue's name (CUPS names take no blanks) and the text users see for it.
inline constexpr char kPrinterName[] = "Kelo_PDF_5";
inline constexpr auto& kPrinterInfo = Common::kProductName;

class Printer {
 public:
  struct Hooks {
    Common::SyncQueue<Common::Conversion::ConversionContext>& queue;
    // Puts the user's earlier default printer back; its result is not looked at.
    std::function<void()> restoreDefaultPrinter;
    ServerEngine& engine;
    // Withdraws the queued jobs whose lifetime ended; called as the watch goes round.
    std::function<void()> expireJobs;
    // Whether a job waits for its print or holds the default printer.
    std::function<bool()> hasPendingWork;
    // When a queued job was queued (seconds since 1970), by its conversion id; nothing when unknown.
    std::function<std::optional<std::int64_t>(const std::wstring&)> queuedAt;
  };

  // Opens the queue `name`; throws Common::WinEx when CUPS has no such queue. `spoolRoot` is the
  // spool folder the backend writes below; empty takes the configured one.
  Printer(std::string name, Hooks hooks, std::filesystem::path spoolRoot = {});
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  const std::string& Name() const { return name_; }
  // The folder that holds this user's port files.
  const std::filesystem::path& PortFolder() const { return portFolder_; }

  // Subscribes to the queue's job events, so that jobs printed from now on are seen; Watch does it
  // when no subscription is there. False when CUPS refused.
  bool Subscribe();
  // Follows the queue until RequestStop. The subscription ends with it. Its first run converts the
  // waiting jobs first.
  void Watch();
  void RequestStop();
  // Has the watch look again at once: a job came to wait for its print.
  void Wake();

  // The handling of the completed print job `jobId`: the queued job it is the print of, else an
  // ordinary print with the default settings. `portFile` is the job's file when it is known, else
  // the newest of its id not yet handed over is taken.
  void OnJobDeleted(const Platform::PrintServer::JobNames& print, int jobId,
                    std::optional<std::filesystem::path> portFile = std::nullopt);

  // Whether `print` is the print that the queued `job` of this user waits for: printed as this
  // user, not made before the job was queued (`queuedAt`, when known), and of the job's print
  // title when the client named one.
  bool IsPrintOf(const Common::Conversion::ConversionContext& job, std::optional<std::int64_t> queuedAt,
                 const Platform::PrintServer::JobNames& print) const;

  // Hands every job whose port file waits in this user's folder and whose job is no longer in the
  // queue (it completed while no service watched) to the server engine, oldest first, as a print
  // without a queued job; a job still in the queue is left to the watch.
  void ConvertWaitingJobs();

  // The session of `user`: this service's own when the user is its user.
  static std::optional<std::uint32_t> FindSessionOfUser(const std::string& user);

  // Finds the port file of job `jobId` in `folder` ("<id>" with any extension, or none), trying
  // for about a second; its path, or nothing when no file came. Of several files of the id (an
  // earlier job's left waiting under "<id>.ps", this one's under "<id>.<n>.ps") the newest is
  // taken, leaving out those `skip` names. The file keeps its name: the engine removes it once the
  // job's PDF is made or the user cancelled.
  static std::optional<std::filesystem::path> FindPostScriptFile(
      const std::filesystem::path& folder, const std::string& jobId,
      const std::function<bool(const std::filesystem::path&)>& skip = {});
  // Tells the user that the backend refused job `jobId` (its data was neither PostScript nor PDF).
  void NotifyRefused(int jobId) const;
  // Whether the engine holds `portFile` (a job it is converting).
  static bool InConversion(const std::filesystem::path& portFile);

  // Removes the files older than a day that are no waiting job's port file: those handed to the
  // server engine that it left (a conversion that ended without clearing up) and the backend's
  // partial ones.
  void RemoveStalePortFiles();

 private:
  // A port file as it was handed to the engine: a later file under the same name is another job's
  // (a job id comes again once the print server starts afresh).
  struct PortFileStamp {
    std::string name;
    std::uint64_t inode = 0;
    std::int64_t modifiedNs = 0;
    auto operator<=>(const PortFileStamp&) const = default;
  };
  static std::optional<PortFileStamp> StampOf(const std::filesystem::path& file);
  bool WasHandedOver(const std::filesystem::path& file) const;
  // Forgets the handed-over files that are gone (converted) or were replaced.
  void ForgetGoneHandedOver();
  // Hands `portFile`, a file of job `jobId` left waiting, to the engine as a print without a queued
  // job, titled by its job when it is that job's and not an earlier one's of the same id.
  void HandOverWaiting(const std::filesystem::path& portFile, int jobId);

  // Hands job `jobId`'s port file (`portFile`, else the one found) with `job` to the server
  // engine; the job's fail event when there is none or the engine refuses it.
  void HandOver(Common::Conversion::ConversionContext& job, const std::string& document, int jobId,
                std::optional<std::filesystem::path> portFile = std::nullopt);
  void SignalFail(const std::wstring& conversionId) const;
  // Waits up to `milliseconds` for a wake, a stop request or `portsFd` to become readable; true
  // when a stop was requested.
  bool WaitForStop(int portsFd, int milliseconds);
  bool HasPendingWork() const;
  // Hands over the jobs whose port files the backend has finished.
  void HandleArrived(PortFolderWatch& ports);

  const std::string name_;
  Hooks hooks_;
  std::filesystem::path portFolder_;
  std::string userName_;

  Platform::PrintServer::JobEvents events_;
  // The jobs ConvertWaitingJobs handed over, whose completion the watch may still be told of.
  std::set<int> convertedAtStart_;
  // The jobs handed over as their port file came, whose completion the watch may still be told of.
  std::set<int> handledEarly_;
  // The files handed to the engine that are still there: none is handed over twice.
  std::set<PortFileStamp> handedOver_;
  bool waitingConverted_ = false;
  std::mutex stopLock_;
  bool stop_ = false;
  const int wakeFd_;
};

}  // namespace Recaster
