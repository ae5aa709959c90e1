#include "platform/print_server.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "cups_library.h"

namespace Platform::PrintServer {

namespace {

// Requests about jobs and subscriptions go to the server as a whole.
constexpr char kServerUri[] = "ipp://localhost/";

ipp_t* Request(const CupsLibrary& cups, ipp_op_t operation) {
  ipp_t* request = cups.ippNewRequest(operation);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, kServerUri);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.cupsUser());
  return request;
}

bool Succeeded(const CupsLibrary& cups, ipp_t* response) {
  return response != nullptr && cups.ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

std::string DestName(const cups_dest_t& dest) {
  std::string name = dest.name;
  if (dest.instance != nullptr) name += std::string("/") + dest.instance;
  return name;
}

// "queue/instance" as the server takes it: the queue and its instance's options.
struct NamedDest {
  NamedDest(const CupsLibrary& library, const std::string& printer) : cups(library) {
    const auto slash = printer.find('/');
    queue = printer.substr(0, slash);
    const std::string instance = slash == std::string::npos ? std::string() : printer.substr(slash + 1);
    dest = cups.cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), instance.empty() ? nullptr : instance.c_str());
  }
  ~NamedDest() {
    if (dest != nullptr) cups.cupsFreeDests(1, dest);
  }
  NamedDest(const NamedDest&) = delete;
  NamedDest& operator=(const NamedDest&) = delete;

  const CupsLibrary& cups;
  std::string queue;
  cups_dest_t* dest = nullptr;
};

Media MediaOf(const CupsLibrary& cups, const char* name, int width, int length) {
  Media media{name, name, width, length};
  if (pwg_media_t* known = cups.pwgMediaForPWG(name); known != nullptr && known->ppd != nullptr)
    media.label = known->ppd;
  return media;
}

void ReadMedia(const CupsLibrary& cups, cups_dest_t& dest, Destination& into) {
  cups_dinfo_t* info = cups.cupsCopyDestInfo(CUPS_HTTP_DEFAULT, &dest);
  if (info == nullptr) return;
  const int count = cups.cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, &dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
  for (int i = 0; i < count; ++i) {
    cups_size_t size{};
    if (cups.cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, &dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size) == 0) continue;
    into.media.push_back(MediaOf(cups, size.media, size.width, size.length));
  }
  cups_size_t size{};
  if (count > 0 && cups.cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, &dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0) {
    into.defaultMedia = size.media;
  }
  cups.cupsFreeDestInfo(info);
}

}  // namespace

std::optional<Media> MediaNamed(const std::string& name) {
  const CupsLibrary* library = LoadCupsLibrary();
  if (library == nullptr) return std::nullopt;
  const CupsLibrary& cups = *library;
  pwg_media_t* found = cups.pwgMediaForPWG(name.c_str());
  if (found == nullptr) found = cups.pwgMediaForLegacy(name.c_str());
  if (found == nullptr) found = cups.pwgMediaForPPD(name.c_str());
  if (found == nullptr) return std::nullopt;
  return MediaOf(cups, found->pwg, found->width, found->length);
}

std::optional<std::vector<Destination>> Destinations() {
  const CupsLibrary* library = LoadCupsLibrary();
  if (library == nullptr) return std::nullopt;
  const CupsLibrary& cups = *library;
  cups_dest_t* dests = nullptr;
  const int count = cups.cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  if (count == 0 && cups.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return std::nullopt;
  std::vector<Destination> found;
  for (int i = 0; i < count; ++i) {
    Destination destination;
    destination.name = DestName(dests[i]);
    if (const char* info = cups.cupsGetOption("printer-info", dests[i].num_options, dests[i].options)) {
      destination.info = info;
    }
    destination.isDefault = dests[i].is_default != 0;
    ReadMedia(cups, dests[i], destination);
    found.push_back(std::move(destination));
  }
  cups.cupsFreeDests(count, dests);
  return found;
}

int CreateJob(const std::string& printer, const std::string& title, const JobOptions& options) {
  const CupsLibrary* library = LoadCupsLibrary();
  if (library == nullptr) return 0;
  const CupsLibrary& cups = *library;
  NamedDest named(cups, printer);
  if (named.dest == nullptr) return 0;
  int count = 0;
  cups_option_t* chosen = nullptr;
  for (int i = 0; i < named.dest->num_options; ++i) {
    count = cups.cupsAddOption(named.dest->options[i].name, named.dest->options[i].value, count, &chosen);
  }
  count = cups.cupsAddIntegerOption("copies", std::max(options.copies, 1), count, &chosen);
  // One document: collation is how its copies come out.
  count = cups.cupsAddOption(
      "multiple-document-handling",
      options.collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies", count, &chosen);
  if (!options.media.empty()) count = cups.cupsAddOption("media", options.media.c_str(), count, &chosen);
  count = cups.cupsAddIntegerOption("orientation-requested",
                                    options.landscape ? IPP_ORIENT_LANDSCAPE : IPP_ORIENT_PORTRAIT, count, &chosen);
  if (options.monochrome) count = cups.cupsAddOption("print-color-mode", "monochrome", count, &chosen);
  const int job = cups.cupsCreateJob(CUPS_HTTP_DEFAULT, named.queue.c_str(), title.c_str(), count, chosen);
  cups.cupsFreeOptions(count, chosen);
  return job;
}

bool SendDocument(const std::string& printer, int jobId, const std::filesystem::path& file) {
  const CupsLibrary* library = LoadCupsLibrary();
  if (library == nullptr) return false;
  const CupsLibrary& cups = *library;
  const std::string queue = printer.substr(0, printer.find('/'));
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::string name = file.filename().string();
  if (cups.cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), jobId, name.c_str(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE) {
    return false;
  }
  std::array<char, 64 * 1024> buffer{};
  bool written = true;
  while (written && in) {
    in.read(buffer.data(), buffer.size());
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > 0) written = cups.cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer.data(), got) == HTTP_STATUS_CONTINUE;
  }
  written = written && in.eof();
  // The request is finished in any case, so that the connection can be used again.
  const bool finished = cups.cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
  return written && finished;
}

bool CancelJob(const std::string& printer, int jobId) {
  const CupsLibrary* library = LoadCupsLibrary();
  if (library == nullptr) return false;
  const CupsLibrary& cups = *library;
  const std::string queue = printer.substr(0, printer.find('/'));
  return cups.cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), jobId, 0) <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

bool HasQueue(const std::string& name) {
  const CupsLibrary* library = LoadCupsLibrary();
  if (library == nullptr) return false;
  const CupsLibrary& cups = *library;
  cups_dest_t* dest = cups.cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
  if (dest == nullptr) return false;
  cups.cupsFreeDests(1, dest);
  return true;
}

std::optional<std::string> DefaultPrinter() {
  const CupsLibrary* library = LoadCupsLibrary();
  if (library == nullptr) return std::nullopt;
  const CupsLibrary& cups = *library;
  cups_dest_t* dests = nullptr;
  const int count = cups.cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  if (count == 0 && cups.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return std::nullopt;
  std::string found;
  for (int i = 0; i < count; ++i) {
    if (dests[i].is_default) {
      found = DestName(dests[i]);
      break;
    }
  }
  cups.cupsFreeDests(count, dests);
  return found;
}

bool SetDefaultPrinter(const std::string& name) {
  const CupsLibrary* library = LoadCupsLibrary();
  if (library == nullptr) return false;
  const CupsLibrary& cups = *library;
  cups_dest_t* dests = nullptr;
  const int count = cups.cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  if (count == 0 && cups.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return false;
  bool listed = name.empty();
  for (int i = 0; i < count; ++i) {
    dests[i].is_default = !name.empty() && DestName(dests[i]) == name;
    listed = listed || dests[i].is_default;
  }
  // A name the list lacks would only clear the user's default.
  const bool written = listed && cups.cupsSetDests2(CUPS_HTTP_DEFAULT, count, dests) == 0;
  cups.cupsFreeDests(count, dests);
  return written;
}

int PrintFile(const std::string& printer, const std::filesystem::path& file, const std::string& title) {
  const CupsLibrary* library = LoadCupsLibrary();
  if (library == nullptr) return 0;
  const CupsLibrary& cups = *library;
  NamedDest named(cups, printer);
  if (named.dest == nullptr) return 0;
  return cups.cupsPrintFile2(CUPS_HTTP_DEFAULT, named.dest->name, file.c_str(), title.c_str(), named.dest->num_options,
                             named.dest->options);
}

std::optional<JobNames> ReadJob(int jobId) {
  const CupsLibrary* library = LoadCupsLibrary();
  if (library == nullptr) return std::nullopt;
  const CupsLibrary& cups = *library;
  ipp_t* request = Request(cups, IPP_OP_GET_JOB_ATTRIBUTES);
  cups.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
  static const char* const wanted[] = {"job-originating-user-name", "job-name", "job-printer-uri", "time-at-creation"};
  cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
  ipp_t* response = cups.cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (!Succeeded(cups, response)) {
    cups.ippDelete(response);
    return std::nullopt;
  }
  JobNames names;
  if (ipp_attribute_t* user = cups.ippFindAttribute(response, "job-originating-user-name", IPP_TAG_NAME)) {
    names.user = cups.ippGetString(user, 0, nullptr);
  }
  if (ipp_attribute_t* title = cups.ippFindAttribute(response, "job-name", IPP_TAG_NAME)) {
    names.title = cups.ippGetString(title, 0, nullptr);
  }
  if (ipp_attribute_t* printer = cups.ippFindAttribute(response, "job-printer-uri", IPP_TAG_URI)) {
    const std::string printerUri = cups.ippGetString(printer, 0, nullptr);
    names.queue = printerUri.substr(printerUri.rfind('/') + 1);
  }
  if (ipp_attribute_t* created = cups.ippFindAttribute(response, "time-at-creation", IPP_TAG_INTEGER)) {
    names.created = cups.ippGetInteger(created, 0);
  }
  cups.ippDelete(response);
  return names;
}

std::vector<int> ActiveJobs(const std::string& queue) {
  const CupsLibrary* library = LoadCupsLibrary();
  if (library == nullptr) return {};
  const CupsLibrary& cups = *library;
  cups_job_t* jobs = nullptr;
  const int count = cups.cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
  std::vector<int> ids;
  for (int i = 0; i < count; ++i) ids.push_back(jobs[i].id);
  cups.cupsFreeJobs(count, jobs);
  return ids;
}

JobEvents::~JobEvents() { Cancel(); }

// On the server, not on a queue: cupsd tells a queue's subscribers only of the jobs it is
// printing, so a job cancelled while it waits would never be seen.
bool JobEvents::Subscribe(int leaseSeconds) {
  const CupsLibrary* library = LoadCupsLibrary();
  if (library == nullptr) return false;
  const CupsLibrary& cups = *library;
  if (id_ != 0) return true;
  ipp_t* request = Request(cups, IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS);
  static const char* const events[] = {"job-created", "job-completed"};
  cups.ippAddStrings(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events", 2, nullptr, events);
  cups.ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr, "ippget");
  cups.ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", leaseSeconds);
  ipp_t* response = cups.cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (ipp_attribute_t* id = cups.ippFindAttribute(response, "notify-subscription-id", IPP_TAG_INTEGER)) {
    id_ = cups.ippGetInteger(id, 0);
    lease_ = leaseSeconds;
    sequence_ = 1;
  }
  cups.ippDelete(response);
  return id_ != 0;
}

void JobEvents::Renew(int leaseSeconds) {
  const CupsLibrary* library = LoadCupsLibrary();
  if (library == nullptr) return;
  const CupsLibrary& cups = *library;
  if (id_ == 0) return;
  ipp_t* request = Request(cups, IPP_OP_RENEW_SUBSCRIPTION);
  cups.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", id_);
  cups.ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", leaseSeconds);
  cups.ippDelete(cups.cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
  lease_ = leaseSeconds;
}

std::optional<std::vector<JobEvent>> JobEvents::Fetch() {
  const CupsLibrary* library = LoadCupsLibrary();
  if (library == nullptr) return std::nullopt;
  const CupsLibrary& cups = *library;
  if (id_ == 0) return std::nullopt;
  ipp_t* request = Request(cups, IPP_OP_GET_NOTIFICATIONS);
  cups.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids", id_);
  cups.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-sequence-numbers", sequence_);
  ipp_t* response = cups.cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (!Succeeded(cups, response)) {
    // A restarted server that has forgotten the subscription: a new one, from its first event.
    if (response != nullptr && cups.ippGetStatusCode(response) == IPP_STATUS_ERROR_NOT_FOUND) {
      id_ = 0;
      Subscribe(lease_);
    }
    cups.ippDelete(response);
    return std::nullopt;
  }
  // Each event is a group of its own, starting with its sequence number.
  std::vector<JobEvent> events;
  for (ipp_attribute_t* attribute = cups.ippFirstAttribute(response); attribute != nullptr;
       attribute = cups.ippNextAttribute(response)) {
    const char* name = cups.ippGetName(attribute);
    if (cups.ippGetGroupTag(attribute) != IPP_TAG_EVENT_NOTIFICATION || name == nullptr) continue;
    const std::string attributeName = name;
    if (attributeName == "notify-sequence-number") {
      events.emplace_back();
      sequence_ = std::max(sequence_, cups.ippGetInteger(attribute, 0) + 1);
    } else if (events.empty()) {
      continue;
    } else if (attributeName == "notify-subscribed-event") {
      const std::string kind = cups.ippGetString(attribute, 0, nullptr);
      events.back().kind = kind == "job-created"     ? JobEvent::Kind::Created
                           : kind == "job-completed" ? JobEvent::Kind::Completed
                                                     : JobEvent::Kind::Other;
    } else if (attributeName == "notify-job-id") {
      events.back().job = cups.ippGetInteger(attribute, 0);
    }
  }
  cups.ippDelete(response);
  return events;
}

void JobEvents::Cancel() {
  const CupsLibrary* library = LoadCupsLibrary();
  if (library == nullptr) return;
  const CupsLibrary& cups = *library;
  const int id = id_.exchange(0);
  if (id == 0) return;
  ipp_t* request = Request(cups, IPP_OP_CANCEL_SUBSCRIPTION);
  cups.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", id);
  cups.ippDelete(cups.cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
}

}  // namespace Platform::PrintServer
