#pragma once
// The print server (CUPS) as the services use it: its queues, the user's default printer (their
// own printer options), the jobs' names and a pulled subscription to job events.

#include <atomic>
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

// Prints `file` on `printer` ("queue" or "queue/instance", with the instance's options) as a job
// named `title`; the job's id, or 0 when the server refused it.
int PrintFile(const std::string& printer, const std::filesystem::path& file, const std::string& title);

struct JobNames {
  std::string user;  // who printed it
  std::string title;
  std::string queue;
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
