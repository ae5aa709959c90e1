#include "platform/print_server.h"

#include <cups/cups.h>

#include <algorithm>

namespace Platform::PrintServer {

namespace {

// Requests about jobs and subscriptions go to the server as a whole.
constexpr char kServerUri[] = "ipp://localhost/";

ipp_t* Request(ipp_op_t operation) {
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, kServerUri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  return request;
}

bool Succeeded(ipp_t* response) {
  return response != nullptr && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

std::string DestName(const cups_dest_t& dest) {
  std::string name = dest.name;
  if (dest.instance != nullptr) name += std::string("/") + dest.instance;
  return name;
}

}  // namespace

bool HasQueue(const std::string& name) {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
  if (dest == nullptr) return false;
  cupsFreeDests(1, dest);
  return true;
}

std::optional<std::string> DefaultPrinter() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return std::nullopt;
  std::string found;
  for (int i = 0; i < count; ++i) {
    if (dests[i].is_default) {
      found = DestName(dests[i]);
      break;
    }
  }
  cupsFreeDests(count, dests);
  return found;
}

bool SetDefaultPrinter(const std::string& name) {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return false;
  bool listed = name.empty();
  for (int i = 0; i < count; ++i) {
    dests[i].is_default = !name.empty() && DestName(dests[i]) == name;
    listed = listed || dests[i].is_default;
  }
  // A name the list lacks would only clear the user's default.
  const bool written = listed && cupsSetDests2(CUPS_HTTP_DEFAULT, count, dests) == 0;
  cupsFreeDests(count, dests);
  return written;
}

int PrintFile(const std::string& printer, const std::filesystem::path& file, const std::string& title) {
  const auto slash = printer.find('/');
  const std::string queue = printer.substr(0, slash);
  const std::string instance = slash == std::string::npos ? std::string() : printer.substr(slash + 1);
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), instance.empty() ? nullptr : instance.c_str());
  if (dest == nullptr) return 0;
  const int job =
      cupsPrintFile2(CUPS_HTTP_DEFAULT, dest->name, file.c_str(), title.c_str(), dest->num_options, dest->options);
  cupsFreeDests(1, dest);
  return job;
}

std::optional<JobNames> ReadJob(int jobId) {
  ipp_t* request = Request(IPP_OP_GET_JOB_ATTRIBUTES);
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
  static const char* const wanted[] = {"job-originating-user-name", "job-name", "job-printer-uri"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (!Succeeded(response)) {
    ippDelete(response);
    return std::nullopt;
  }
  JobNames names;
  if (ipp_attribute_t* user = ippFindAttribute(response, "job-originating-user-name", IPP_TAG_NAME)) {
    names.user = ippGetString(user, 0, nullptr);
  }
  if (ipp_attribute_t* title = ippFindAttribute(response, "job-name", IPP_TAG_NAME)) {
    names.title = ippGetString(title, 0, nullptr);
  }
  if (ipp_attribute_t* printer = ippFindAttribute(response, "job-printer-uri", IPP_TAG_URI)) {
    const std::string printerUri = ippGetString(printer, 0, nullptr);
    names.queue = printerUri.substr(printerUri.rfind('/') + 1);
  }
  ippDelete(response);
  return names;
}

std::vector<int> ActiveJobs(const std::string& queue) {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
  std::vector<int> ids;
  for (int i = 0; i < count; ++i) ids.push_back(jobs[i].id);
  cupsFreeJobs(count, jobs);
  return ids;
}

JobEvents::~JobEvents() { Cancel(); }

// On the server, not on a queue: cupsd tells a queue's subscribers only of the jobs it is
// printing, so a job cancelled while it waits would never be seen.
bool JobEvents::Subscribe(int leaseSeconds) {
  if (id_ != 0) return true;
  ipp_t* request = Request(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS);
  static const char* const events[] = {"job-created", "job-completed"};
  ippAddStrings(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events", 2, nullptr, events);
  ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr, "ippget");
  ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", leaseSeconds);
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (ipp_attribute_t* id = ippFindAttribute(response, "notify-subscription-id", IPP_TAG_INTEGER)) {
    id_ = ippGetInteger(id, 0);
    lease_ = leaseSeconds;
    sequence_ = 1;
  }
  ippDelete(response);
  return id_ != 0;
}

void JobEvents::Renew(int leaseSeconds) {
  if (id_ == 0) return;
  ipp_t* request = Request(IPP_OP_RENEW_SUBSCRIPTION);
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", id_);
  ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", leaseSeconds);
  ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
  lease_ = leaseSeconds;
}

std::optional<std::vector<JobEvent>> JobEvents::Fetch() {
  if (id_ == 0) return std::nullopt;
  ipp_t* request = Request(IPP_OP_GET_NOTIFICATIONS);
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids", id_);
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-sequence-numbers", sequence_);
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (!Succeeded(response)) {
    // A restarted server that has forgotten the subscription: a new one, from its first event.
    if (response != nullptr && ippGetStatusCode(response) == IPP_STATUS_ERROR_NOT_FOUND) {
      id_ = 0;
      Subscribe(lease_);
    }
    ippDelete(response);
    return std::nullopt;
  }
  // Each event is a group of its own, starting with its sequence number.
  std::vector<JobEvent> events;
  for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute != nullptr;
       attribute = ippNextAttribute(response)) {
    const char* name = ippGetName(attribute);
    if (ippGetGroupTag(attribute) != IPP_TAG_EVENT_NOTIFICATION || name == nullptr) continue;
    const std::string attributeName = name;
    if (attributeName == "notify-sequence-number") {
      events.emplace_back();
      sequence_ = std::max(sequence_, ippGetInteger(attribute, 0) + 1);
    } else if (events.empty()) {
      continue;
    } else if (attributeName == "notify-subscribed-event") {
      const std::string kind = ippGetString(attribute, 0, nullptr);
      events.back().kind = kind == "job-created"     ? JobEvent::Kind::Created
                           : kind == "job-completed" ? JobEvent::Kind::Completed
                                                     : JobEvent::Kind::Other;
    } else if (attributeName == "notify-job-id") {
      events.back().job = ippGetInteger(attribute, 0);
    }
  }
  ippDelete(response);
  return events;
}

void JobEvents::Cancel() {
  const int id = id_.exchange(0);
  if (id == 0) return;
  ipp_t* request = Request(IPP_OP_CANCEL_SUBSCRIPTION);
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", id);
  ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
}

}  // namespace Platform::PrintServer
