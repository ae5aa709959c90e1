#include "core/objects/base/pdf_core.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/objects/base/core_exception.h"
#include "testing/scratch_folder.h"
#include "testing/test_bytes.h"
#include "testing/whole_file.h"

namespace pdf_core_test {
namespace {

using namespace Core;
using KeloTest::ReadFile;
using KeloTest::WriteFile;
namespace fs = std::filesystem;

// Points every folder the core uses into a scratch folder and shuts the core down afterwards.
class PDFCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"TMPDIR", "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    fs::create_directories(folder_ / "tmp");
    fs::create_directories(folder_ / "home");
    setenv("TMPDIR", (folder_ / "tmp").c_str(), 1);
    setenv("HOME", (folder_ / "home").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
  }
  void TearDown() override {
    try {
      PDFCore::Shutdown();
    } catch (const CFile_Exception&) {
      // The test took the temporary folder away.
    }
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

  fs::path PrivateFolder() const { return folder_ / "tmp" / ("kelo-pdf-5-" + std::to_string(geteuid())); }
  fs::path UserFolder() const { return PrivateFolder() / "Temporary PDF Files"; }

  KeloTest::ScratchFolder folder_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

bool IsEmptyFolder(const fs::path& path) { return fs::is_directory(path) && fs::is_empty(path); }

TEST_F(PDFCoreTest, StartUpEmptiesTheTemporaryFolderWithoutFollowingLinks) {
  const fs::path temp = PDFCore::GetTempDirectory();
  fs::create_directories(temp / "sub" / "deeper");
  WriteFile(temp / "a.pdf", "a");
  WriteFile(temp / "sub" / "deeper" / "b.tmp", "b");
  fs::create_directories(folder_ / "outside");
  WriteFile(folder_ / "outside" / "keep.txt", "keep");
  fs::create_directory_symlink(folder_ / "outside", temp / "link");
  fs::create_directory_symlink(folder_ / "outside", temp / "sub" / "link");

  ASSERT_TRUE(PDFCore::Initialize({}, "5.0.0", L"Kelo PDF 5"));
  EXPECT_EQ(PDFCore::GetTempDirectory(), temp);
  EXPECT_TRUE(IsEmptyFolder(temp));
  EXPECT_EQ(ReadFile(folder_ / "outside" / "keep.txt"), "keep");
}

TEST_F(PDFCoreTest, TemporaryFolderIsPrivateToTheUserAndTheInstance) {
  // Left by instances: one still running (its lock is held), one that ended, one without a lock.
  fs::create_directories(UserFolder() / "LIVE");
  fs::permissions(PrivateFolder(), fs::perms::owner_all);
  WriteFile(UserFolder() / "LIVE" / "open.pdf", "in use");
  WriteFile(UserFolder() / "LIVE.lock", "");
  const int liveLock = ::open((UserFolder() / "LIVE.lock").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(liveLock, 0);
  ASSERT_EQ(::flock(liveLock, LOCK_EX | LOCK_NB), 0);
  fs::create_directories(UserFolder() / "ENDED");
  WriteFile(UserFolder() / "ENDED" / "old.pdf", "left over");
  WriteFile(UserFolder() / "ENDED.lock", "");
  fs::create_directories(UserFolder() / "ORPHAN" / "x");
  fs::permissions(UserFolder(), fs::perms::all);  // too open: it is put right

  ASSERT_TRUE(PDFCore::Initialize({}, "5.0.0", L"Kelo PDF 5"));
  const fs::path temp = PDFCore::GetTempDirectory();
  EXPECT_EQ(temp.parent_path(), UserFolder());
  EXPECT_NE(temp.filename(), "LIVE");
  EXPECT_EQ(ReadFile(UserFolder() / "LIVE" / "open.pdf"), "in use");
  EXPECT_FALSE(fs::exists(UserFolder() / "ENDED"));
  EXPECT_FALSE(fs::exists(UserFolder() / "ENDED.lock"));
  EXPECT_FALSE(fs::exists(UserFolder() / "ORPHAN"));

  for (const fs::path& path : {PrivateFolder(), UserFolder(), temp}) {
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << path;
    EXPECT_EQ(info.st_uid, geteuid());
  }

  PDFCore::Shutdown();
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_TRUE(fs::exists(UserFolder() / "LIVE"));
  ::close(liveLock);
}

TEST_F(PDFCoreTest, NoTemporaryFolderRaises) {
  const auto expectNone = [] {
    try {
      PDFCore::GetTempDirectory();
      ADD_FAILURE() << "a temporary folder was given";
    } catch (const CFile_Exception& ex) {
      EXPECT_EQ(ex.GetErrorCode(), 6);
      const std::string text = ex.what();
      EXPECT_EQ(text.rfind("Message: No temporary directory found\n", 0), 0u);
      EXPECT_NE(text.find("In function: Core::PDFCore::GetTempDirectory\n"), std::string::npos);
    }
  };
  // A link where a folder should be is not trusted, at either level.
  fs::create_directories(folder_ / "elsewhere");
  fs::create_directory_symlink(folder_ / "elsewhere", PrivateFolder());
  expectNone();
  EXPECT_THROW(PDFCore::MakeTempFileName("pdf"), CFile_Exception);
  EXPECT_THROW(PDFCore::ClearTempDirectory(), CFile_Exception);

  fs::remove(PrivateFolder());
  fs::create_directory(PrivateFolder());
  fs::permissions(PrivateFolder(), fs::perms::owner_all);
  fs::create_directory_symlink(folder_ / "elsewhere", UserFolder());
  expectNone();
  EXPECT_TRUE(fs::is_empty(folder_ / "elsewhere"));

  // A private folder that others can reach is not private.
  fs::remove(UserFolder());
  fs::permissions(PrivateFolder(), fs::perms::all);
  expectNone();
}

TEST_F(PDFCoreTest, TemporaryNamesAndGuids) {
  const fs::path name = PDFCore::MakeTempFileName("pdf");
  EXPECT_EQ(name.parent_path(), PDFCore::GetTempDirectory());
  const std::string file = name.filename().string();
  ASSERT_EQ(file.size(), 36u);
  EXPECT_EQ(file.substr(32), ".pdf");
  for (char c : file.substr(0, 32))
    EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::islower(c)) << file;
  EXPECT_FALSE(fs::exists(name));
  EXPECT_NE(PDFCore::MakeTempFileName("pdf"), name);

  const std::string guid = PDFCore::NewGuidString();
  ASSERT_EQ(guid.size(), 36u);
  for (std::size_t i = 0; i < guid.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(guid[i], '-') << guid;
    } else {
      EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(guid[i])) && !std::islower(guid[i])) << guid;
    }
  }
  EXPECT_EQ(PDFCore::NewUniqueName().size(), 32u);
}

TEST_F(PDFCoreTest, DataAndDocumentsFolders) {
  PDFCore::Initialize({}, "5.0.0", L"Kelo PDF 5");
  const fs::path data = folder_ / "home" / ".local" / "share" / "ZOD Edodurov";
  EXPECT_EQ(PDFCore::GetAppDataFolder(), data);
  EXPECT_EQ(PDFCore::GetOptimizationSettingsFolder(), data / "OptimizationSettings");
  EXPECT_EQ(PDFCore::GetCustomStampsFolder(), data / "Stamps" / "Custom");
  EXPECT_EQ(PDFCore::GetDynamicStampsFolder(), data / "Stamps" / "Dynamic");
  EXPECT_EQ(PDFCore::GetImportedSignaturesFolder(), data / "ImportedSignatures");
  EXPECT_EQ(PDFCore::GetThumbnailsFolder(), data / "Thumbnails");
  EXPECT_TRUE(fs::is_directory(data / "Stamps" / "Dynamic"));
  EXPECT_EQ(PDFCore::GetDocumentsFolder(), folder_ / "home" / "Documents" / "Kelo PDF 5 Files");
  EXPECT_TRUE(fs::is_directory(folder_ / "home" / "Documents" / "Kelo PDF 5 Files"));

  // Without a usable data folder the getters give nothing (never the working folder).
  WriteFile(folder_ / "blocked", "");
  setenv("XDG_DATA_HOME", (folder_ / "blocked").c_str(), 1);
  EXPECT_EQ(PDFCore::GetAppDataFolder(), fs::path());
  EXPECT_EQ(PDFCore::GetThumbnailsFolder(), fs::path());
  EXPECT_FALSE(fs::exists("Thumbnails"));
}

TEST_F(PDFCoreTest, CallbackAndVersion) {
  PDFCore::Initialize({}, "", L"");
  PDFCore::Notify(6);  // nothing set: nothing happens
  int notified = -1;
  PDFCore::Initialize({[&](int code) { notified = code; }}, "5.0.2", L"Kelo PDF 5");
  PDFCore::Notify(6);
  EXPECT_EQ(notified, 6);
  EXPECT_EQ(PDFCore::GetProductVersion(), "5.0.2");
  EXPECT_NE(CCore_Exception::BuildMessage("a/b.cpp", "f", 1, "m").find("\nProduct Version: 5.0.2\n"),
            std::string::npos);

  PDFCore::Initialize({}, "", L"");  // the callback refers to this test's variable
}

// A one-shot HTTP server on 127.0.0.1 that records the request it gets.
class TestServer {
 public:
  explicit TestServer(int status) : status_(status) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(listener_, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~TestServer() {
    if (worker_.joinable()) worker_.join();
    ::close(listener_);
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/submit"; }

  // Serves one request on a thread of its own.
  void ServeOne() {
    worker_ = std::thread([this] {
      pollfd wait{listener_, POLLIN, 0};
      if (::poll(&wait, 1, 10000) != 1) return;
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) return;
      std::string data;
      char chunk[4096];
      std::size_t needed = std::string::npos;
      while (needed == std::string::npos || data.size() < needed) {
        const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        data.append(chunk, static_cast<std::size_t>(n));
        const auto headerEnd = data.find("\r\n\r\n");
        if (needed == std::string::npos && headerEnd != std::string::npos) {
          std::size_t length = 0;
          const auto at = Lower(data.substr(0, headerEnd)).find("content-length: ");
          if (at != std::string::npos) length = std::stoul(data.substr(at + 16));
          needed = headerEnd + 4 + length;
        }
      }
      request_ = data;
      const std::string reply =
          "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
      ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::close(client);
    });
  }

  // True when a connection waits that nobody accepted.
  bool HasPendingConnection() const {
    pollfd wait{listener_, POLLIN, 0};
    return ::poll(&wait, 1, 0) == 1;
  }

  std::string Request() {
    if (worker_.joinable()) worker_.join();
    return request_;
  }

 private:
  static std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  int status_;
  int listener_ = -1;
  int port_ = 0;
  std::thread worker_;
  std::string request_;
};

TEST_F(PDFCoreTest, PostFileSendsBodyAndHeaders) {
  PDFCore::Initialize({}, "5.0.0", L"Kelo PDF 5");
  std::string body = KeloTest::PatternBytes(100000, 9);
  WriteFile(folder_ / "doc.pdf", body);
  TestServer server(200);
  server.ServeOne();
  EXPECT_TRUE(PDFCore::PostFile(server.Url(), folder_ / "doc.pdf", "application/pdf"));
  const std::string request = server.Request();
  const auto headerEnd = request.find("\r\n\r\n");
  ASSERT_NE(headerEnd, std::string::npos);
  const std::string head = request.substr(0, headerEnd + 2);
  EXPECT_EQ(head.rfind("POST /submit HTTP/1.1\r\n", 0), 0u) << head;
  for (const char* header :
       {"Content-Type: application/pdf\r\n",
        "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US)AppleWebKit/523.15 (KHTML, like Gecko) "
        "Version/3.0 Safari/523.15\r\n",
        "Connection: Keep-Alive\r\n", "Cache-Control: no-cache\r\n", "Content-Length: 100000\r\n"}) {
    EXPECT_NE(head.find(header), std::string::npos) << header << " missing in\n" << head;
  }
  EXPECT_TRUE(request.substr(headerEnd + 4) == body) << "the body differs";
}

TEST_F(PDFCoreTest, PostFileFailures) {
  PDFCore::Initialize({}, "5.0.0", L"Kelo PDF 5");
  WriteFile(folder_ / "doc.pdf", "%PDF-1.7");

  {  // The file cannot be read: nothing is sent.
    TestServer server(200);
    EXPECT_FALSE(PDFCore::PostFile(server.Url(), folder_ / "missing.pdf", "application/pdf"));
    EXPECT_FALSE(server.HasPendingConnection());
  }
  {  // The server refuses the post.
    TestServer server(500);
    server.ServeOne();
    EXPECT_FALSE(PDFCore::PostFile(server.Url(), folder_ / "doc.pdf", "application/pdf"));
    EXPECT_NE(server.Request().find("%PDF-1.7"), std::string::npos);
  }
  {  // Nobody listens.
    int port = 0;
    {
      TestServer closed(200);
      port = std::stoi(closed.Url().substr(17));
    }
    EXPECT_FALSE(PDFCore::PostFile("http://127.0.0.1:" + std::to_string(port) + "/", folder_ / "doc.pdf", "x/y"));
  }
  // Only the web's protocols.
  EXPECT_FALSE(PDFCore::PostFile("file://" + (folder_ / "out.pdf").string(), folder_ / "doc.pdf", "x/y"));
  EXPECT_FALSE(fs::exists(folder_ / "out.pdf"));
  EXPECT_FALSE(PDFCore::PostFile("not a url", folder_ / "doc.pdf", "x/y"));
}

}  // namespace
}  // namespace pdf_core_test
