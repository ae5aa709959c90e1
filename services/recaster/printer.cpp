#include "services/recaster/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <set>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "common/conversion/event_names.h"
#include "common/process/session.h"
#include "common/text_conversion.h"
#include "common/win_ex.h"
#include "platform/desktop_notifications.h"
#include "platform/file_lock.h"
#include "platform/named_event.h"
#include "platform/print_server.h"
#include "platform/session.h"
#include "platform/wide_path.h"
#include "services/recaster/title_file_name.h"

namespace Recaster {

namespace {

// The system's code for a printer that cannot be opened by its name.
constexpr Platform::ErrorCode kInvalidPrinterName = 1801;
// While a job waits for its print: a print that never writes a file (cancelled, refused) is seen
// through the print server only.
constexpr int kPollMilliseconds = 1000;
// With no job waiting, only the subscription's renewal wakes the watch.
constexpr int kIdleWaitMilliseconds = 10 * 60 * 1000;
// How long the print server is followed after the port folder came, for the job that made it.
constexpr auto kFollowNewFolder = std::chrono::seconds(30);
constexpr int kFindTries = 10;
constexpr auto kFindWait = std::chrono::milliseconds(100);
constexpr auto kStaleAge = std::chrono::hours(24);
// The folder below the spool folder that the backend writes into, one folder per user.
constexpr char kPrinterFolder[] = "kelo-pdf-5";
constexpr int kLeaseSeconds = 3600;
constexpr auto kRenewEvery = std::chrono::minutes(10);
// How long the notice of a refused print stays up.
constexpr auto kNoticeShown = std::chrono::seconds(10);

std::filesystem::path ConfiguredSpoolRoot() {
  const char* configured = std::getenv("KELO_PDF_SPOOL");
  if (configured != nullptr && *configured == '/') return configured;
  return KELO_PDF_SPOOL_ROOT;
}

// A job's port file: "<id>" or "<id>.<extension>"; the backend's hidden partial files never match.
bool IsPortFileOf(const std::string& fileName, const std::string& jobId) {
  return fileName == jobId || (fileName.size() > jobId.size() && fileName.compare(0, jobId.size(), jobId) == 0 &&
                               fileName[jobId.size()] == '.');
}

// The job whose port file `fileName` is ("<id>" or "<id>.<extension>", the id a positive decimal
// number), or nothing for any other file.
std::optional<int> JobOfPortFile(const std::string& fileName) {
  const std::string_view stem = std::string_view(fileName).substr(0, fileName.find('.'));
  if (stem.empty() || !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int id = 0;
  const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), id);
  if (error != std::errc() || end != stem.data() + stem.size() || id <= 0) return std::nullopt;
  return id;
}

// The job that the backend's mark ".<id>.refused" names, or nothing for any other file.
std::optional<int> JobOfRefusedMark(const std::string& fileName) {
  constexpr std::string_view kMarkEnd = ".refused";
  if (fileName.size() <= 1 + kMarkEnd.size() || fileName[0] != '.' || !fileName.ends_with(kMarkEnd)) {
    return std::nullopt;
  }
  const std::string id = fileName.substr(1, fileName.size() - 1 - kMarkEnd.size());
  if (id.find('.') != std::string::npos) return std::nullopt;
  return JobOfPortFile(id);
}

// Which copy of its job id a port file is: "<id>.<n>.<extension>" is copy n, any other 1.
int CopyOfPortFile(const std::string& fileName) {
  const std::size_t first = fileName.find('.');
  if (first == std::string::npos) return 1;
  const std::size_t second = fileName.find('.', first + 1);
  if (second == std::string::npos) return 1;
  int copy = 1;
  const auto [end, error] = std::from_chars(fileName.data() + first + 1, fileName.data() + second, copy);
  return error == std::errc() && end == fileName.data() + second ? copy : 1;
}

// The newest port file of job `jobId` in `folder` that `skip` does not name, or nothing; the file
// keeps its job's name until the engine has made its PDF, so that a job the engine could not
// finish (it was ended) is converted at the next start.
std::optional<std::filesystem::path> NewestPortFileOf(const std::filesystem::path& folder, const std::string& jobId,
                                                      const std::function<bool(const std::filesystem::path&)>& skip) {
  std::optional<std::filesystem::path> newest;
  std::pair<std::filesystem::file_time_type, int> newestAge;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string fileName = entry->path().filename().string();
    std::error_code ignored;
    if (!IsPortFileOf(fileName, jobId) || !entry->is_regular_file(ignored)) continue;
    if (skip && skip(entry->path())) continue;
    const std::pair age(entry->last_write_time(ignored), CopyOfPortFile(fileName));
    if (!newest || age > newestAge) {
      newest = entry->path();
      newestAge = age;
    }
  }
  return newest;
}

// Whether `portFile` was written before the print server made `job`: an earlier job's file under
// the same id, left waiting from before the server started afresh.
bool PredatesJob(const std::filesystem::path& portFile, const Platform::PrintServer::JobNames& job) {
  struct stat info {};
  return job.created > 0 && ::stat(portFile.c_str(), &info) == 0 && info.st_mtim.tv_sec < job.created;
}

}  // namespace

Printer::Printer(std::string name, Hooks hooks, std::filesystem::path spoolRoot)
    : name_(std::move(name)),
      hooks_(std::move(hooks)),
      userName_(Platform::CurrentUserName()),
      wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (!Platform::PrintServer::HasQueue(name_)) KELO_THROW_WIN32(kInvalidPrinterName);
  if (spoolRoot.empty()) spoolRoot = ConfiguredSpoolRoot();
  portFolder_ = spoolRoot / kPrinterFolder / userName_;
}

Printer::~Printer() {
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

void Printer::RequestStop() {
  {
    std::lock_guard lock(stopLock_);
    stop_ = true;
  }
  Wake();
}

void Printer::Wake() {
  if (wakeFd_ >= 0) ::eventfd_write(wakeFd_, 1);
}

bool Printer::WaitForStop(int portsFd, int milliseconds) {
  pollfd ready[] = {{wakeFd_, POLLIN, 0}, {portsFd, POLLIN, 0}};
  while (::poll(ready, portsFd >= 0 ? 2 : 1, milliseconds) < 0 && errno == EINTR) {}
  eventfd_t ignored = 0;
  if ((ready[0].revents & POLLIN) != 0) ::eventfd_read(wakeFd_, &ignored);
  std::lock_guard lock(stopLock_);
  return stop_;
}

bool Printer::Subscribe() { return events_.Subscribe(kLeaseSeconds); }

bool Printer::HasPendingWork() const { return !hooks_.hasPendingWork || hooks_.hasPendingWork(); }

std::optional<Printer::PortFileStamp> Printer::StampOf(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::nullopt;
  constexpr std::int64_t kNsPerSecond = 1000000000;
  return PortFileStamp{file.filename().string(), static_cast<std::uint64_t>(info.st_ino),
                       static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNsPerSecond + info.st_mtim.tv_nsec};
}

bool Printer::WasHandedOver(const std::filesystem::path& file) const {
  const std::optional<PortFileStamp> stamp = StampOf(file);
  return stamp && handedOver_.count(*stamp) != 0;
}

void Printer::ForgetGoneHandedOver() {
  std::erase_if(handedOver_, [&](const PortFileStamp& handed) { return StampOf(portFolder_ / handed.name) != handed; });
}

void Printer::HandleArrived(PortFolderWatch& ports) {
  ForgetGoneHandedOver();
  for (const std::string& file : ports.TakeArrived()) {
    if (const std::optional<int> refused = JobOfRefusedMark(file)) {
      NotifyRefused(*refused);
      std::error_code ignored;
      std::filesystem::remove(portFolder_ / file, ignored);
      continue;
    }
    const std::optional<int> id = JobOfPortFile(file);
    // Known by the file, not by its id: the id of a file handed over may come again for a new job.
    const std::filesystem::path portFile = portFolder_ / file;
    // A file moved in as the watch came is both found and told, maybe in two calls: once the
    // engine has taken it, the second name has no file left to hand over.
    if (!id || !StampOf(portFile) || WasHandedOver(portFile) || InConversion(portFile)) continue;
    const auto names = Platform::PrintServer::ReadJob(*id);
    // The folder is this user's; a job of another queue never writes into it.
    if (!names || names->queue != name_) continue;
    if (PredatesJob(portFile, *names)) {
      HandOverWaiting(portFile, *id);
      continue;
    }
    handledEarly_.insert(*id);
    hooks_.restoreDefaultPrinter();
    OnJobDeleted(*names, *id, portFile);
  }
}

void Printer::Watch() {
  if (!Subscribe()) return;
  // A finished job's port file wakes the watch; while no job waits for a print, nothing else
  // needs the print server, so it is not asked.
  PortFolderWatch ports(portFolder_);
  // After the subscription and the folder's watch, so that a job that completes now is either
  // waiting or seen.
  if (!waitingConverted_) {
    ConvertWaitingJobs();
    waitingConverted_ = true;
  }
  // The files found as the watch came: those of jobs still in the queue.
  HandleArrived(ports);
  const bool polling = !ports.Watching();
  // Jobs of this queue seen being created, by job id: their names are read while the job is
  // fresh, and a completion is handled with the names of its own job.
  std::map<int, Platform::PrintServer::JobNames> created;
  const auto alreadyHandedOver = [this](const std::filesystem::path& file) {
    return WasHandedOver(file) || InConversion(file);
  };
  auto renewed = std::chrono::steady_clock::now();
  bool fetched = true;
  // Until then the print server is followed whether or not a job waits.
  auto followUntil = std::chrono::steady_clock::time_point();
  const auto following = [&] { return polling || HasPendingWork() || std::chrono::steady_clock::now() < followUntil; };
  for (;;) {
    // A folder that could not be watched yet is tried again soon.
    const bool pending = following() || ports.Retrying();
    if (WaitForStop(ports.Descriptor(), pending ? kPollMilliseconds : kIdleWaitMilliseconds)) break;
    if (std::chrono::steady_clock::now() - renewed > kRenewEvery) {
      events_.Renew(kLeaseSeconds);
      renewed = std::chrono::steady_clock::now();
    }
    if (hooks_.expireJobs) hooks_.expireJobs();
    HandleArrived(ports);
    if (ports.TakeFolderCame()) {
      // The user's first print made the folder, maybe faster than its watch: that job is seen
      // through its completion, and no event collected until now is dropped.
      followUntil = std::chrono::steady_clock::now() + kFollowNewFolder;
      fetched = true;
    }
    if (!following()) {
      fetched = false;
      continue;
    }
    // What collected while no job waited is no waiting job's: the files of those jobs were seen.
    const bool stale = !fetched;
    // Read before the fetch: a job not in the queue then has its completion in this fetch.
    const std::vector<int> active = stale ? Platform::PrintServer::ActiveJobs(name_) : std::vector<int>();
    const auto events = events_.Fetch();
    if (!events) continue;
    fetched = true;
    if (stale) {
      created.clear();
      std::erase_if(handledEarly_, [&](int id) { return std::find(active.begin(), active.end(), id) == active.end(); });
      continue;
    }
    for (const Platform::PrintServer::JobEvent& event : *events) {
      if (event.job <= 0) continue;
      if (event.kind == Platform::PrintServer::JobEvent::Kind::Created) {
        auto names = Platform::PrintServer::ReadJob(event.job);
        if (!names || names->queue != name_) continue;
        // The job has reached the virtual printer: the user's own default is theirs again.
        hooks_.restoreDefaultPrinter();
        created[event.job] = *names;
      } else if (event.kind == Platform::PrintServer::JobEvent::Kind::Completed) {
        const bool atStart = convertedAtStart_.erase(event.job) != 0;
        if (handledEarly_.erase(event.job) != 0 || atStart) {
          created.erase(event.job);
          // Handed over already, unless a file of the id came that is not: a job of an id seen
          // before (the print server started afresh), whose file is this completion's.
          const auto newer = NewestPortFileOf(portFolder_, std::to_string(event.job), alreadyHandedOver);
          const auto job = newer ? Platform::PrintServer::ReadJob(event.job) : std::nullopt;
          if (job && job->queue == name_ && job->user == userName_ && !PredatesJob(*newer, *job)) {
            OnJobDeleted(*job, event.job, *newer);
          }
          continue;
        }
        std::optional<Platform::PrintServer::JobNames> job;
        if (auto names = created.find(event.job); names != created.end()) {
          job = names->second;
          created.erase(names);
        } else {
          job = Platform::PrintServer::ReadJob(event.job);
        }
        // Another user's job is for that user's service: its port file is in their folder.
        if (job && job->queue == name_ && job->user == userName_) OnJobDeleted(*job, event.job);
      }
    }
  }
  events_.Cancel();
  std::lock_guard lock(stopLock_);
  stop_ = false;
}

std::optional<std::uint32_t> Printer::FindSessionOfUser(const std::string& user) {
  if (!user.empty() && user == Platform::CurrentUserName()) return Platform::CurrentSessionId();
  return std::nullopt;
}

std::optional<std::filesystem::path> Printer::FindPostScriptFile(
    const std::filesystem::path& folder, const std::string& jobId,
    const std::function<bool(const std::filesystem::path&)>& skip) {
  if (jobId.empty()) return std::nullopt;
  for (int attempt = 0; attempt < kFindTries; ++attempt) {
    if (auto found = NewestPortFileOf(folder, jobId, skip)) return found;
    std::this_thread::sleep_for(kFindWait);
  }
  return std::nullopt;
}

void Printer::NotifyRefused(int jobId) const {
  const auto names = Platform::PrintServer::ReadJob(jobId);
  const std::string job = names && !names->title.empty() ? "\"" + names->title + "\"" : "Job " + std::to_string(jobId);
  Platform::ShowDesktopNotification(Common::kProductName, Common::kProductName,
                                    job + " gave no PDF: the printed data was neither PostScript nor PDF.",
                                    kNoticeShown);
}

bool Printer::InConversion(const std::filesystem::path& portFile) {
  return Platform::ProbeExclusiveAccess(portFile) == Platform::Error::SharingViolation;
}

void Printer::SignalFail(const std::wstring& conversionId) const {
  Platform::ErrorCode error = 0;
  auto event =
      Platform::NamedEvent::Open(Common::WideToUtf8(Common::Conversion::GetFailEventName(conversionId)), error);
  if (event) event->Set();
}

bool Printer::IsPrintOf(const Common::Conversion::ConversionContext& job, std::optional<std::int64_t> queuedAt,
                        const Platform::PrintServer::JobNames& print) const {
  // The title is anyone's to set, and so is the user name given with a print; the job's owner
  // printing after the job came is the least a print must show.
  if (print.user.empty() || print.user != userName_) return false;
  if (queuedAt && (print.created <= 0 || print.created < *queuedAt)) return false;
  const std::wstring& title = job.ConversionSetts.PrintTitle;
  return title.empty() || Common::Utf8ToWide(print.title) == title;
}

void Printer::OnJobDeleted(const Platform::PrintServer::JobNames& print, int jobId,
                           std::optional<std::filesystem::path> portFile) {
  hooks_.restoreDefaultPrinter();
  Common::Conversion::ConversionContext job{Common::Conversion::ConversionSettings{}};
  // The oldest queued job this is the print of; the others wait on for their own prints (or their
  // lifetime's end). A print of none is an ordinary print.
  const bool taken = hooks_.queue.TryRemove(
      [&](const Common::Conversion::ConversionContext& queued) {
        return IsPrintOf(queued, hooks_.queuedAt ? hooks_.queuedAt(queued.ConversionId) : std::nullopt, print);
      },
      job);
  if (!taken) job.Session.SessionId = FindSessionOfUser(print.user).value_or(Common::GetActiveConsoleSessionId());
  HandOver(job, print.title, jobId, std::move(portFile));
}

void Printer::ConvertWaitingJobs() {
  std::set<int> active;
  for (int id : Platform::PrintServer::ActiveJobs(name_)) active.insert(id);
  // By job id, then by copy ("<id>.ps" before "<id>.2.ps"): the oldest first.
  std::vector<std::tuple<int, int, std::filesystem::path>> waiting;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(portFolder_, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    if (!entry->is_regular_file(ignored)) continue;
    const std::string fileName = entry->path().filename().string();
    const std::optional<int> id = JobOfPortFile(fileName);
    // A file the engine holds is being converted (an earlier run of this service handed it over).
    if (id && !InConversion(entry->path())) waiting.emplace_back(*id, CopyOfPortFile(fileName), entry->path());
  }
  std::sort(waiting.begin(), waiting.end());
  for (const auto& [id, copy, portFile] : waiting) {
    if (active.count(id) != 0) {
      // A job still in the queue writes its own file, which the watch takes; a file from before
      // the job is an earlier job's of the same id.
      const auto names = Platform::PrintServer::ReadJob(id);
      if (!names || !PredatesJob(portFile, *names)) continue;
    }
    HandOverWaiting(portFile, id);
  }
}

void Printer::HandOverWaiting(const std::filesystem::path& portFile, int jobId) {
  // The title, while the print server still keeps the job (and the file is that job's).
  const auto names = Platform::PrintServer::ReadJob(jobId);
  const bool ofTheJob = names && names->queue == name_ && !PredatesJob(portFile, *names);
  const std::string document = ofTheJob ? names->title : std::string();
  Common::Conversion::ConversionContext job{Common::Conversion::ConversionSettings{}};
  job.Session.SessionId = FindSessionOfUser(userName_).value_or(Common::GetActiveConsoleSessionId());
  convertedAtStart_.insert(jobId);
  HandOver(job, document, jobId, portFile);
}

void Printer::HandOver(Common::Conversion::ConversionContext& job, const std::string& document, int jobId,
                       std::optional<std::filesystem::path> portFile) {
  const auto psFile =
      portFile ? portFile : FindPostScriptFile(portFolder_, std::to_string(jobId), [this](const auto& file) {
        return WasHandedOver(file) || InConversion(file);
      });
  if (!psFile) {
    SignalFail(job.ConversionId);
    return;
  }
  // Handed over once: a file the engine refused stays for the next start.
  if (const auto stamp = StampOf(*psFile)) handedOver_.insert(*stamp);
  try {
    // The title is anyone's to set: it only names a file in the output folder.
    if (job.ConversionSetts.OutputFile.empty()) job.ConversionSetts.OutputFile = TitleFileName(document);
    // The title itself goes into the made file (as text, never as a path).
    if (job.ConversionSetts.Title.empty()) job.ConversionSetts.Title = Common::Utf8ToWide(document);
    job.PsFile = Platform::FromPath(*psFile);
    hooks_.engine.PsToPdf(job, *psFile);
  } catch (const std::exception&) {
    // A client waiting for this job is told; the file stays for the next start's clean-up.
    SignalFail(job.ConversionId);
  } catch (const Common::WinEx&) {
    SignalFail(job.ConversionId);
  }
}

void Printer::RemoveStalePortFiles() {
  const auto now = std::filesystem::file_time_type::clock::now();
  std::error_code error;
  for (std::filesystem::directory_iterator entry(portFolder_, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    if (!entry->is_regular_file(ignored)) continue;
    const std::string fileName = entry->path().filename().string();
    // A waiting job's file is converted (ConvertWaitingJobs), however old.
    if (JobOfPortFile(fileName)) continue;
    const auto written = entry->last_write_time(ignored);
    if (!ignored && now - written > kStaleAge) std::filesystem::remove(entry->path(), ignored);
  }
}

}  // namespace Recaster
