#pragma once
// The print server (CUPS) as the services and the print dialog use it: its queues with their
// paper, the user's default printer (their own printer options), jobs made, filled and cancelled,
// the jobs' names and a pulled subscription to job events.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Platform::PrintServer {

bool HasQueue(const std::string& name);

// The user's default printer ("queue" or "queue/instance"); empty when none is set, nothing when
// the list of printers cannot be read.
std::optional<std::string> DefaultPrinter();
// Makes `name` the user's default printer (empty: none). False, and nothing written, when the
// list cannot be read or lacks the name.
bool SetDefaultPrinter(const std::string& name);

// A paper size as the server names it (PWG: "iso_a4_210x297mm"), in hundredths of a millimetre.
struct Media {
  std::string name;
  std::string label;  // the short name ("A4", "Letter"), else the PWG name
  int width = 0;
  int length = 0;
};
// The size of a paper by its PWG, IPP or legacy name ("iso_a4_210x297mm", "A4", "na_letter_8.5x11in");
// nothing for a name the server's table lacks.
std::optional<Media> MediaNamed(const std::string& name);

struct Destination {
  std::string name;  // "queue" or "queue/instance"
  std::string info;  // the queue's description
  bool isDefault = false;
  // The paper the queue offers, and the one it takes by default; empty when it names none (a raw
  // queue).
  std::vector<Media> media;
  std::string defaultMedia;
};
// The queues and instances the user sees; nothing when the list cannot be read.
std::optional<std::vector<Destination>> Destinations();

struct JobOptions {
  int copies = 1;
  bool collate = true;
  std::string media;  // empty: the queue's default
  bool landscape = false;
  // Black ink only; else the queue's own colour mode.
  bool monochrome = false;
};
// Opens a job named `title` on `printer` ("queue" or "queue/instance", with the instance's options
// under `options`); the job's id, or 0 when the server refused it. The job waits for its document.
int CreateJob(const std::string& printer, const std::string& title, const JobOptions& options);
// Sends `file` (a PDF) as the job's one document; false when it could not be read or the server
// refused it.
bool SendDocument(const std::string& printer, int jobId, const std::filesystem::path& file);
// False when the server refused (a job that has ended, an unknown id).
bool CancelJob(const std::string& printer, int jobId);

// Prints `file` on `printer` ("queue" or "queue/instance", with the instance's options) as a job
// named `title`; the job's id, or 0 when the server refused it.
int PrintFile(const std::string& printer, const std::filesystem::path& file, const std::string& title);

struct JobNames {
  std::string user;  // who printed it, as the server took it
  std::string title;
  std::string queue;
  std::int64_t created = 0;  // when the server made the job, in seconds since 1970; 0 when it gave none
};
std::optional<JobNames> ReadJob(int jobId);
// The ids of the jobs of `queue` that are not finished.
std::vector<int> ActiveJobs(const std::string& queue);

struct JobEvent {
  enum class Kind { Created, Completed, Other };
  Kind kind = Kind::Other;
  int job = 0;
};

// The job events of every queue, pulled; leased, so that a subscription whose holder died ends.
class JobEvents {
 public:
  JobEvents() = default;
  ~JobEvents();
  JobEvents(const JobEvents&) = delete;
  JobEvents& operator=(const JobEvents&) = delete;

  // Subscribes unless subscribed; false when the server refused.
  bool Subscribe(int leaseSeconds);
  bool Subscribed() const { return id_ != 0; }
  void Renew(int leaseSeconds);
  // The events since the last fetch, in order; nothing when the fetch failed. A subscription that
  // the server has lost is made anew.
  std::optional<std::vector<JobEvent>> Fetch();
  void Cancel();

 private:
  std::atomic<int> id_{0};
  int lease_ = 0;
  int sequence_ = 1;
};

}  // namespace Platform::PrintServer
