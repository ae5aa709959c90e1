// The watch of the port folder as a user's first prints make it: every job file that comes is
// reported, however the folders above it came.

#include "services/recaster/port_folder_watch.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "testing/ordinary_user.h"
#include "testing/scratch_folder.h"

namespace port_folder_watch_test {
namespace {

namespace fs = std::filesystem;

constexpr auto kBound = std::chrono::seconds(10);
// How long one look waits for the watch's descriptor: a watch being tried again wakes nothing.
constexpr int kLookMilliseconds = 100;

void WriteJob(const fs::path& path) { std::ofstream(path) << "%!PS\n"; }

// Whether `name` is reported within the bound.
bool Arrives(Recaster::PortFolderWatch& watch, const std::string& name) {
  const auto end = std::chrono::steady_clock::now() + kBound;
  while (std::chrono::steady_clock::now() < end) {
    const std::vector<std::string> arrived = watch.TakeArrived();
    if (std::find(arrived.begin(), arrived.end(), name) != arrived.end()) return true;
    pollfd ready{watch.Descriptor(), POLLIN, 0};
    ::poll(&ready, 1, kLookMilliseconds);
  }
  return false;
}

TEST(PortFolderWatchTest, EveryJobFileIsSeenHoweverTheFoldersCame) {
  const struct {
    const char* name;
    // Makes the port folder below `spool` (the printer's folder, then the user's) and a job in it.
    std::function<void(const fs::path& spool)> make;
  } cases[] = {
      {"both folders made in place, the job moved in",
       [](const fs::path& spool) {
         fs::create_directories(spool / "printer" / "user");
         WriteJob(spool / ".1.part");
         fs::rename(spool / ".1.part", spool / "printer" / "user" / "1.ps");
       }},
      {"the user's folder moved in with the job in it",
       [](const fs::path& spool) {
         fs::create_directories(spool / "printer" / ".new");
         WriteJob(spool / "printer" / ".new" / "1.ps");
         fs::rename(spool / "printer" / ".new", spool / "printer" / "user");
       }},
      {"the printer's folder moved in with the user's and the job",
       [](const fs::path& spool) {
         fs::create_directories(spool / ".new" / "user");
         WriteJob(spool / ".new" / "user" / "1.ps");
         fs::rename(spool / ".new", spool / "printer");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::ScratchFolder spool("kelo_ports_");
    Recaster::PortFolderWatch watch(spool / "printer" / "user");
    ASSERT_TRUE(watch.Watching());
    c.make(spool.Path());
    EXPECT_TRUE(Arrives(watch, "1.ps"));
    // And the next job of the folder, now watched.
    WriteJob(spool / ".2.part");
    fs::rename(spool / ".2.part", spool / "printer" / "user" / "2.ps");
    EXPECT_TRUE(Arrives(watch, "2.ps"));
  }
}

TEST(PortFolderWatchTest, JobsWaitingAsTheWatchStartsAreSeen) {
  KeloTest::ScratchFolder spool("kelo_ports_");
  fs::create_directories(spool / "printer" / "user");
  WriteJob(spool / "printer" / "user" / "7.ps");
  Recaster::PortFolderWatch watch(spool / "printer" / "user");
  EXPECT_TRUE(Arrives(watch, "7.ps"));
}

// A folder that its user cannot read yet (made by root, then given to the user) is watched once
// they can, and what came meanwhile is seen.
TEST(PortFolderWatchTest, AFolderNotYetReadableIsWatchedOnceItIsAsAnOrdinaryUser) {
  KELO_AS_ORDINARY_USER();
  KeloTest::ScratchFolder spool("kelo_ports_");
  fs::create_directory(spool / "printer");
  Recaster::PortFolderWatch watch(spool / "printer" / "user");
  fs::create_directory(spool / "printer" / "user");
  fs::permissions(spool / "printer" / "user", fs::perms::none);
  // The folder's coming is seen while it cannot be watched.
  pollfd ready{watch.Descriptor(), POLLIN, 0};
  ASSERT_EQ(1, ::poll(&ready, 1, static_cast<int>(std::chrono::milliseconds(kBound).count())));
  EXPECT_TRUE(watch.TakeArrived().empty());
  EXPECT_TRUE(watch.Retrying());
  fs::permissions(spool / "printer" / "user", fs::perms::owner_all);
  WriteJob(spool / "printer" / "user" / "3.ps");
  EXPECT_TRUE(Arrives(watch, "3.ps"));
  EXPECT_FALSE(watch.Retrying());
}

}  // namespace
}  // namespace port_folder_watch_test
