#include "services/recaster/printer.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <stdio.h>

#include <chrono>
#include <set>
#include <system_error>
#include <thread>

#include "common/conversion/event_names.h"
#include "common/process/session.h"
#include "common/text_conversion.h"
#include "common/win_ex.h"
#include "platform/named_event.h"
#include "platform/session.h"

namespace Recaster {

namespace {

// The system's code for a printer that cannot be opened by its name.
constexpr Platform::ErrorCode kInvalidPrinterName = 1801;
constexpr int kPollMilliseconds = 1000;
constexpr int kFindTries = 10;
constexpr auto kFindWait = std::chrono::milliseconds(100);
constexpr auto kStaleAge = std::chrono::hours(24);
// The folder below the spool folder that the backend writes into, one folder per user.
constexpr char kPrinterFolder[] = "kelo-pdf-5";
constexpr char kServerUri[] = "ipp://localhost/";
constexpr int kLeaseSeconds = 3600;
constexpr auto kRenewEvery = std::chrono::minutes(10);

std::filesystem::path ConfiguredSpoolRoot() {
  const char* configured = std::getenv("KELO_PDF_SPOOL");
  if (configured != nullptr && *configured == '/') return configured;
  return KELO_PDF_SPOOL_ROOT;
}

ipp_t* Request(ipp_op_t operation, const std::string& printerUri) {
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  return request;
}

// A job's port file: "<id>" or "<id>.<extension>"; the backend's hidden partial files never match.
bool IsPortFileOf(const std::string& fileName, const std::string& jobId) {
  return fileName == jobId || (fileName.size() > jobId.size() && fileName.compare(0, jobId.size(), jobId) == 0 &&
                               fileName[jobId.size()] == '.');
}

}  // namespace

Printer::Printer(std::string name, Hooks hooks, std::filesystem::path spoolRoot)
    : name_(std::move(name)), hooks_(std::move(hooks)), userName_(Platform::CurrentUserName()) {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name_.c_str(), nullptr);
  if (dest == nullptr) KELO_THROW_WIN32(kInvalidPrinterName);
  cupsFreeDests(1, dest);
  if (spoolRoot.empty()) spoolRoot = ConfiguredSpoolRoot();
  portFolder_ = spoolRoot / kPrinterFolder / userName_;
}

Printer::~Printer() { CancelSubscription(); }

void Printer::CancelSubscription() {
  const int subscription = subscription_.exchange(0);
  if (subscription == 0) return;
  ipp_t* request = ippNewRequest(IPP_OP_CANCEL_SUBSCRIPTION);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, kServerUri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", subscription);
  ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
}

void Printer::RequestStop() {
  {
    std::lock_guard lock(stopLock_);
    stop_ = true;
  }
  stopSignal_.notify_all();
}

bool Printer::WaitForStop(int milliseconds) {
  std::unique_lock lock(stopLock_);
  return stopSignal_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stop_; });
}

bool Printer::Subscribe() {
  if (subscription_ != 0) return true;
  // A subscription on the server, not the queue: cupsd tells a queue's subscribers only of jobs
  // that it is printing, so a job cancelled while it waits would never be seen.
  ipp_t* request = Request(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS, kServerUri);
  static const char* const events[] = {"job-created", "job-completed"};
  ippAddStrings(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events", 2, nullptr, events);
  ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr, "ippget");
  // Leased, so that the subscription of a service that died does not stay in cupsd for good; the
  // watch renews it.
  ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", kLeaseSeconds);
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (ipp_attribute_t* id = ippFindAttribute(response, "notify-subscription-id", IPP_TAG_INTEGER)) {
    subscription_ = ippGetInteger(id, 0);
  }
  ippDelete(response);
  return subscription_ != 0;
}

void Printer::Watch() {
  const std::string uri = kServerUri;
  Subscribe();
  int subscription = subscription_;
  http_t* http = CUPS_HTTP_DEFAULT;
  // Jobs of this user seen being created, by job id: their names are read while the job is
  // fresh, and a completion is handled with the names of its own job.
  std::map<int, JobNames> created;
  int sequence = 1;
  auto renewed = std::chrono::steady_clock::now();
  while (subscription != 0 && !WaitForStop(kPollMilliseconds)) {
    if (std::chrono::steady_clock::now() - renewed > kRenewEvery) {
      ipp_t* renewal = ippNewRequest(IPP_OP_RENEW_SUBSCRIPTION);
      ippAddString(renewal, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
      ippAddString(renewal, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
      ippAddInteger(renewal, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", subscription);
      ippAddInteger(renewal, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", kLeaseSeconds);
      ippDelete(cupsDoRequest(http, renewal, "/"));
      renewed = std::chrono::steady_clock::now();
    }
    ipp_t* request = ippNewRequest(IPP_OP_GET_NOTIFICATIONS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids", subscription);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-sequence-numbers", sequence);
    ipp_t* response = cupsDoRequest(http, request, "/");
    if (response == nullptr || ippGetStatusCode(response) > IPP_STATUS_OK_EVENTS_COMPLETE) {
      // A restarted cupsd has forgotten the subscription: a new one, from its first event.
      if (ippGetStatusCode(response) == IPP_STATUS_ERROR_NOT_FOUND) {
        subscription_ = 0;
        if (Subscribe()) {
          subscription = subscription_;
          sequence = 1;
        }
      }
      ippDelete(response);
      continue;
    }
    // Each event is a group of its own; its attributes follow up to the next group's start.
    struct Event {
      std::string kind;
      int job = 0;
    };
    std::vector<Event> events;
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute != nullptr;
         attribute = ippNextAttribute(response)) {
      if (ippGetGroupTag(attribute) != IPP_TAG_EVENT_NOTIFICATION) continue;
      const char* name = ippGetName(attribute);
      if (name == nullptr) continue;
      const std::string attributeName = name;
      if (attributeName == "notify-sequence-number") {
        events.emplace_back();
        sequence = std::max(sequence, ippGetInteger(attribute, 0) + 1);
      } else if (events.empty()) {
        continue;
      } else if (attributeName == "notify-subscribed-event") {
        events.back().kind = ippGetString(attribute, 0, nullptr);
      } else if (attributeName == "notify-job-id") {
        events.back().job = ippGetInteger(attribute, 0);
      }
    }
    ippDelete(response);
    for (const Event& event : events) {
      if (event.job <= 0) continue;
      if (event.kind == "job-created") {
        auto names = ReadJob(event.job);
        if (!names || names->printer != name_) continue;
        // The job has reached the virtual printer: the user's own default is theirs again.
        hooks_.restoreDefaultPrinter();
        created[event.job] = *names;
      } else if (event.kind == "job-completed") {
        auto names = created.find(event.job);
        std::optional<JobNames> job;
        if (names != created.end()) {
          job = names->second;
          created.erase(names);
        } else {
          job = ReadJob(event.job);
        }
        // Another user's job is for that user's service: its port file is in their folder.
        if (job && job->printer == name_ && job->user == userName_) OnJobDeleted(job->user, job->document, event.job);
      }
    }
  }
  CancelSubscription();
  std::lock_guard lock(stopLock_);
  stop_ = false;
}

std::optional<Printer::JobNames> Printer::ReadJob(int jobId) const {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, kServerUri);
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  static const char* const wanted[] = {"job-originating-user-name", "job-name", "job-printer-uri"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (response == nullptr || ippGetStatusCode(response) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    ippDelete(response);
    return std::nullopt;
  }
  JobNames names;
  if (ipp_attribute_t* user = ippFindAttribute(response, "job-originating-user-name", IPP_TAG_NAME)) {
    names.user = ippGetString(user, 0, nullptr);
  }
  if (ipp_attribute_t* title = ippFindAttribute(response, "job-name", IPP_TAG_NAME)) {
    names.document = ippGetString(title, 0, nullptr);
  }
  if (ipp_attribute_t* printer = ippFindAttribute(response, "job-printer-uri", IPP_TAG_URI)) {
    const std::string printerUri = ippGetString(printer, 0, nullptr);
    names.printer = printerUri.substr(printerUri.rfind('/') + 1);
  }
  ippDelete(response);
  return names;
}

std::optional<std::uint32_t> Printer::FindSessionOfUser(const std::string& user) {
  if (!user.empty() && user == Platform::CurrentUserName()) return Platform::CurrentSessionId();
  return std::nullopt;
}

std::optional<std::filesystem::path> Printer::FindPostScriptFile(const std::wstring& conversionId,
                                                                 const std::filesystem::path& folder,
                                                                 const std::string& jobId) {
  const std::string id = Common::WideToUtf8(conversionId);
  // The new name stays in the folder.
  if (id.empty() || id == "." || id == ".." || id.find('/') != std::string::npos || jobId.empty()) {
    return std::nullopt;
  }
  for (int attempt = 0; attempt < kFindTries; ++attempt) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
      const std::string fileName = entry->path().filename().string();
      if (!IsPortFileOf(fileName, jobId) || !entry->is_regular_file(error)) continue;
      const std::size_t dot = fileName.rfind('.');
      const std::filesystem::path target =
          folder / (id + (dot == std::string::npos ? std::string() : fileName.substr(dot)));
      // Never over another job's file.
      if (::renameat2(AT_FDCWD, entry->path().c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        return std::nullopt;
      }
      return target;
    }
    std::this_thread::sleep_for(kFindWait);
  }
  return std::nullopt;
}

void Printer::SignalFail(const std::wstring& conversionId) const {
  Platform::ErrorCode error = 0;
  auto event =
      Platform::NamedEvent::Open(Common::WideToUtf8(Common::Conversion::GetFailEventName(conversionId)), error);
  if (event) event->Set();
}

void Printer::OnJobDeleted(const std::string& user, const std::string& document, int jobId) {
  hooks_.restoreDefaultPrinter();
  Common::Conversion::ConversionContext job{Common::Conversion::ConversionSettings{}};
  // The newest of the jobs queued now; the older ones are dropped, later ones wait for their print.
  const std::size_t queued = hooks_.queue.Size();
  for (std::size_t i = 0; i < queued; ++i) hooks_.queue.TryPop(job);
  if (queued == 0) {
    job.Session.SessionId = FindSessionOfUser(user).value_or(Common::GetActiveConsoleSessionId());
  }
  const auto psFile = FindPostScriptFile(job.ConversionId, portFolder_, std::to_string(jobId));
  if (!psFile) {
    SignalFail(job.ConversionId);
    return;
  }
  try {
    if (job.ConversionSetts.OutputFile.empty()) job.ConversionSetts.OutputFile = Common::Utf8ToWide(document);
    job.PsFile = Common::Utf8ToWide(psFile->string());
    hooks_.engine.PsToPdf(job, *psFile);
  } catch (const std::exception&) {
    // A client waiting for this job is told; the file stays for the next start's clean-up.
    SignalFail(job.ConversionId);
  } catch (const Common::WinEx&) {
    SignalFail(job.ConversionId);
  }
}

void Printer::RemoveStalePortFiles() {
  std::set<std::string> active;
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name_.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
  for (int i = 0; i < count; ++i) active.insert(std::to_string(jobs[i].id));
  cupsFreeJobs(count, jobs);
  const auto now = std::filesystem::file_time_type::clock::now();
  std::error_code error;
  for (std::filesystem::directory_iterator entry(portFolder_, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    if (!entry->is_regular_file(ignored)) continue;
    const std::string fileName = entry->path().filename().string();
    const std::string stem = fileName.substr(0, fileName.find('.', 1));
    if (active.count(stem) != 0) continue;
    const auto written = entry->last_write_time(ignored);
    if (!ignored && now - written > kStaleAge) std::filesystem::remove(entry->path(), ignored);
  }
}

}  // namespace Recaster
