// The thumbnailer under a real thumbnail service: tumbler on a private session bus, told of our
// program only by the entry --register writes.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/md5.h"
#include "platform/child_process.h"
#include "platform/recent_documents.h"
#include "testing/private_bus.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

extern char** environ;

namespace thumbnail_service_oracle_test {
namespace {

namespace fs = std::filesystem;

// The multiarch folder of x86-64 Debian-like systems; where the daemon is not found at this place,
// the test is skipped.
const fs::path kTumbler = "/usr/lib/x86_64-linux-gnu/tumbler-1/tumblerd";
const char* const kService = "org.freedesktop.thumbnails.Thumbnailer1";
const char* const kPath = "/org/freedesktop/thumbnails/Thumbnailer1";

// dbus-monitor reading the thumbnail service's signals; its lines are taken with a bounded wait.
class SignalMonitor {
 public:
  // A failed start is not reported here but shows as a WaitFor that returns false. Without a pipe
  // out_ stays -1, which poll ignores, so the wait runs to its bound; without a child the pipe has
  // no writer left and reading ends at once.
  SignalMonitor() {
    int ends[2];
    if (::pipe(ends) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    const std::string rule = std::string("type='signal',interface='") + kService + "'";
    std::vector<char*> argv = {const_cast<char*>("dbus-monitor"), const_cast<char*>("--session"),
                               const_cast<char*>(rule.c_str()), nullptr};
    if (::posix_spawnp(&pid_, "dbus-monitor", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    // The parent's copy of the write end is closed as well: while it stayed open, read would not
    // report end of file after the monitor exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    out_ = ends[0];
  }
  ~SignalMonitor() {
    // The test for a positive pid matters: kill with -1 would signal every process the user may
    // signal. Waiting after the signal leaves no zombie.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }

  // Reads until a line holds `text`; false when the bound passes first.
  bool WaitFor(const std::string& text, std::chrono::seconds bound = std::chrono::seconds(60)) {
    // One deadline for the whole call, so a stream of unrelated signals cannot extend the wait.
    // The steady clock keeps it independent of changes to the system time.
    const auto end = std::chrono::steady_clock::now() + bound;
    // The search covers everything read so far, not just the last block. Text that arrived during
    // an earlier wait matches at once, and text split between two reads is still found.
    while (seen_.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd ready{out_, POLLIN, 0};
      if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
      std::array<char, 4096> buffer{};
      const ssize_t got = ::read(out_, buffer.data(), buffer.size());
      if (got <= 0) return false;
      seen_.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return true;
  }
  const std::string& Seen() const { return seen_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  // Grows for the life of the monitor and is not trimmed, so checks on Seen() after a wait also
  // cover the signals that came before the awaited one.
  std::string seen_;
};

// The thumbnail file the standard names for a URI: the MD5 of the URI in hex.
fs::path ThumbnailOf(const fs::path& cache, const std::string& uri) {
  std::array<std::uint8_t, 16> digest{};
  Common::ComputeMd5(uri.data(), uri.size(), digest);
  std::string name;
  // Two digits for each byte, leading zero included: 0x0a gives "0a", and the 16 bytes give a name
  // of 32 characters.
  for (std::uint8_t byte : digest) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", byte);
    name += hex;
  }
  return cache / "thumbnails" / "normal" / (name + ".png");
}

// The tEXt chunks of a PNG file by keyword.
std::map<std::string, std::string> PngTexts(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  std::map<std::string, std::string> texts;
  // Chunks follow the 8-byte signature. Each has 4 bytes of length, 4 of type, the data and 4 of
  // CRC, so a chunk with 20 bytes of data advances `at` by 32. The CRC is not checked.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    // The step through unsigned char prevents sign extension: a byte of 0x80 or more would
    // otherwise set the upper bits of the big-endian length.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
    const std::uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    // A chunk that claims more bytes than the file holds ends the walk; the texts found before it
    // are still returned.
    if (at + 12 + length > bytes.size()) break;
    if (bytes.compare(at + 4, 4, "tEXt") == 0) {
      const std::string data = bytes.substr(at + 8, length);
      const std::size_t nul = data.find('\0');
      // A NUL separates keyword and text; a chunk without one is passed over, and a repeated
      // keyword keeps its last text.
      if (nul != std::string::npos) texts[data.substr(0, nul)] = data.substr(nul + 1);
    }
    at += 12 + length;
  }
  return texts;
}

// Queues files for the "normal" flavour; the handle is in the reply.
KeloTest::ToolResult Queue(const std::vector<std::string>& uris) {
  // dbus-send splits array elements at commas, so a URI must not contain one. The two lists run in
  // parallel: URIs a and b give "array:string:a,b" and
  // "array:string:application/pdf,application/pdf".
  std::string uriList = "array:string:", typeList = "array:string:";
  for (std::size_t i = 0; i < uris.size(); ++i) {
    uriList += (i ? "," : "") + uris[i];
    typeList += std::string(i ? "," : "") + "application/pdf";
  }
  return KeloTest::RunTool("dbus-send", {"--session", "--print-reply", std::string("--dest=") + kService, kPath,
                                         std::string(kService) + ".Queue", uriList, typeList, "string:normal",
                                         "string:default", "uint32:0"});
}

TEST(ThumbnailServiceOracleTest, TumblerDrawsThroughTheRegisteredThumbnailerUntilItIsUnregistered) {
  if (!fs::exists(kTumbler)) GTEST_SKIP() << "tumbler is not installed: the thumbnail service is not tested";
  KELO_REQUIRE_TOOL("dbus-send");
  KELO_REQUIRE_TOOL("dbus-monitor");
  KELO_REQUIRE_TOOL("dbus-daemon");
  KELO_REQUIRE_FILE(KeloTest::SamplePath("pdftex-outlines-labels.pdf"));
  KeloTest::ScratchFolder scratch("tumbler-");
  for (const char* folder : {"data", "system", "config/tumbler", "cache", "files"}) {
    fs::create_directories(scratch / folder);
  }
  // Only our entry may draw PDF pages: tumbler's own poppler plug-in is off, and the system's data
  // folders, where a desktop's other PDF thumbnailers are registered, are replaced by one that
  // holds only the MIME database.
  std::ofstream(scratch / "config" / "tumbler" / "tumbler.rc") << "[PopplerThumbnailer]\nDisabled=true\n";
  if (fs::exists("/usr/share/mime")) fs::create_directory_symlink("/usr/share/mime", scratch / "system" / "mime");
  // Set before the registration and before the bus starts, because a process takes its environment
  // when it is started.
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  KeloTest::ScopedEnv systemData("XDG_DATA_DIRS", (scratch / "system").string());
  KeloTest::ScopedEnv config("XDG_CONFIG_HOME", (scratch / "config").string());
  KeloTest::ScopedEnv cache("XDG_CACHE_HOME", (scratch / "cache").string());

  ASSERT_EQ(Platform::RunProgram(KELO_THUMBNAILER, {"--register"}).exitStatus, 0);
  std::vector<std::string> uris;
  for (const char* sample : {"pdftex-outlines-labels.pdf", "std14-helloworld-v17.pdf"}) {
    fs::copy_file(KeloTest::SamplePath(sample), scratch / "files" / sample);
    uris.push_back(Platform::FileUri(scratch / "files" / sample));
  }
  {
    KeloTest::PrivateBus bus({{kService, kTumbler}});
    // Declared after the bus and so destroyed before it: the monitor is stopped while its bus is
    // still there.
    SignalMonitor monitor;
    // dbus-monitor loses its own bus name when it turns into a monitor. Queueing before that could
    // let the service's signals pass unseen.
    ASSERT_TRUE(monitor.WaitFor("NameLost")) << monitor.Seen();  // the monitor is in place
    const KeloTest::ToolResult queued = Queue(uris);
    ASSERT_TRUE(queued.Succeeded()) << queued;
    // Finished closes the request, so its Ready or Error signals are already in Seen() when the
    // next two checks search it.
    ASSERT_TRUE(monitor.WaitFor("member=Finished")) << monitor.Seen();
    EXPECT_NE(monitor.Seen().find("member=Ready"), std::string::npos) << monitor.Seen();
    EXPECT_EQ(monitor.Seen().find("member=Error"), std::string::npos) << monitor.Seen();
    for (const std::string& uri : uris) {
      const fs::path thumbnail = ThumbnailOf(scratch / "cache", uri);
      ASSERT_TRUE(fs::exists(thumbnail)) << uri;
      const auto texts = PngTexts(thumbnail);
      // count comes first because at() throws on a missing keyword; this way a missing text is an
      // ordinary failed comparison.
      EXPECT_EQ(texts.count("Thumb::URI") ? texts.at("Thumb::URI") : "", uri);
      EXPECT_TRUE(texts.count("Thumb::MTime")) << uri;
    }
  }

  ASSERT_EQ(Platform::RunProgram(KELO_THUMBNAILER, {"--unregister"}).exitStatus, 0);
  // A new name gives a new URI and so another thumbnail file; the pictures cached by the first
  // round cannot be taken for a result of this one.
  fs::copy_file(KeloTest::SamplePath("pdftex-outlines-labels.pdf"), scratch / "files" / "new.pdf");
  const std::string fresh = Platform::FileUri(scratch / "files" / "new.pdf");
  {
    // A new bus starts a new tumbler, which reads the thumbnailers folder afresh.
    KeloTest::PrivateBus bus({{kService, kTumbler}});
    SignalMonitor monitor;
    ASSERT_TRUE(monitor.WaitFor("NameLost")) << monitor.Seen();
    ASSERT_TRUE(Queue({fresh}).Succeeded());
    ASSERT_TRUE(monitor.WaitFor("member=Finished")) << monitor.Seen();
    // With the entry gone no thumbnailer is left for the type, so the request still finishes, but
    // with an error and no picture.
    EXPECT_NE(monitor.Seen().find("member=Error"), std::string::npos) << monitor.Seen();
    EXPECT_FALSE(fs::exists(ThumbnailOf(scratch / "cache", fresh)));
  }
}

}  // namespace
}  // namespace thumbnail_service_oracle_test
