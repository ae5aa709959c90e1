#pragma once
// A print server of one test: cupsd started in the foreground with a configuration of its own in
// a temporary folder (socket, spool, state, cache, logs, and a ServerBin holding the test's
// backends and the system's filters), its queues added with lpadmin, and CUPS_SERVER (with CUPS_SERVERROOT and HOME,
// where the user's printer options are kept) pointing at it while the object lives. It stops cupsd by its process id.

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testing/scoped_env.h"

namespace KeloTest {

class PrivateCups {
 public:
  struct Backend {
    std::string scheme;  // the name the device URIs use
    std::filesystem::path program;
  };
  struct Queue {
    std::string name;
    std::string info;
    std::string deviceUri;
    // The queue's description (PPD); none makes a raw queue.
    std::filesystem::path ppd = {};
  };

  // Why a print server cannot be started on this machine (cupsd or lpadmin missing), or nothing.
  static std::optional<std::string> Missing();

  // Starts cupsd and adds the queues; `backendEnvironment` is given to every backend it runs.
  // Throws std::runtime_error when the server cannot be started or a queue not added.
  PrivateCups(const std::vector<Backend>& backends, const std::vector<Queue>& queues,
              const std::map<std::string, std::string>& backendEnvironment = {});
  ~PrivateCups();
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }
  const std::filesystem::path& Socket() const { return socket_; }
  // What cupsd has logged so far, for a failure message.
  std::string Log() const;

 private:
  void Stop();

  std::filesystem::path folder_;
  std::filesystem::path socket_;
  pid_t daemon_ = -1;
  std::optional<ScopedEnv> server_;
  std::optional<ScopedEnv> serverRoot_;
  std::optional<ScopedEnv> home_;
};

}  // namespace KeloTest
