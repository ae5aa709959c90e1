#pragma once
// A session message bus of one test: dbus-daemon started with a configuration of its own in a
// scratch folder, its services activated from .service files in that folder, its address in
// DBUS_SESSION_BUS_ADDRESS while the object lives. It needs no root; the daemon is stopped by its
// process id when the object goes, and the services it started are waited for (boundedly).

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"

namespace KeloTest {

class PrivateBus {
 public:
  // A service that the bus starts on the first call to its name.
  struct Service {
    std::string name;
    std::filesystem::path program;
  };

  // Starts the daemon and waits (boundedly) for its address; throws std::runtime_error when it
  // cannot be started.
  explicit PrivateBus(const std::vector<Service>& services = {});
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  const std::string& Address() const { return address_; }
  // What the daemon and the services it started wrote to their standard output and error.
  std::string Log() const;

 private:
  void Stop();

  // Removed with everything in it, also when the constructor fails.
  struct OwnedFolder {
    std::filesystem::path path;
    ~OwnedFolder();
  };

  ScratchFolder folder_{"kelo_bus_"};
  OwnedFolder socketFolder_;
  pid_t daemon_ = -1;
  std::string address_;
  std::optional<ScopedEnv> env_;
};

}  // namespace KeloTest
