/*
 * Runs HTTP downloads, uploads and POSTs against a server on the local machine and checks both
 * ends: what the caller gets back and which requests the server logged. A test first routes paths
 * to canned answers, then starts a transfer, then reads the result, the files in a scratch folder
 * and the request log. The fixture's callbacks store progress and completions in its members, so
 * these add up over all transfers of one test. After most failures the folder is checked too,
 * since a failed transfer must leave neither a partial nor a temporary file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "common/curl/file_downloader.h"
#include "common/curl/files_uploader.h"
#include "common/text_conversion.h"
#include "platform/http_transfer.h"
#include "platform/wide_path.h"
#include "testing/local_http_server.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace transfers_test {
namespace {

namespace fs = std::filesystem;
using KeloTest::LocalHttpServer;

std::wstring W(const fs::path& path) { return Platform::FromPath(path); }

// Counts the direct children of the folder by walking from its first entry to the end iterator.
// Subfolders count as one entry and are not entered. A folder that doesn't exist makes the
// iterator throw.
std::size_t Entries(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// GoogleTest builds a new fixture for each test, so routes, logged requests, progress and counters
// start fresh and no test depends on another.
class TransfersTest : public ::testing::Test {
 protected:
  // A downloader that records progress and completions and cancels when `cancelAfter` bytes of
  // progress have been reported.
  Common::Curl::FileDownloader MakeDownloader() {
    // The lambdas hold the fixture's address and call cancel_ at the moment they are asked, so
    // giving cancel_ a new function also changes a downloader that already exists. The downloader
    // must not outlive the fixture.
    return Common::Curl::FileDownloader([this](int percent) { percents_.push_back(percent); },
                                        [this] { return cancel_(); }, [this] { ++completions_; });
  }
  KeloTest::ScratchFolder folder_;
  LocalHttpServer server_;
  std::vector<int> percents_;
  int completions_ = 0;
  std::function<bool()> cancel_ = [] { return false; };
};

TEST_F(TransfersTest, DownloadFollowsRedirects) {
  const std::string body(300000, 'p');
  // The Location is a path without a host, so the downloader has to resolve it against the address
  // it just asked.
  server_.Route("/start", {302, "Location: /file.pdf\r\n", "", 0});
  server_.Route("/file.pdf", {200, "Content-Type: application/pdf\r\n", body, 50000});
  auto downloader = MakeDownloader();
  const fs::path target = folder_ / "file.pdf";
  ASSERT_TRUE(downloader.Download(server_.Url("/start"), W(target)));
  EXPECT_EQ(KeloTest::ReadFile(target), body);
  EXPECT_EQ(downloader.GetContentType(), "application/pdf");
  EXPECT_EQ(completions_, 1);
  // Stops the test here if nothing was reported, because back() and front() on an empty vector are
  // undefined.
  ASSERT_FALSE(percents_.empty());
  EXPECT_EQ(percents_.back(), 100);
  // Equal neighbours still count as sorted, so a percentage may be reported twice but never drop.
  // With a first value of at least 0 and a last of 100, this puts every value in the range 0 to
  // 100.
  EXPECT_TRUE(std::is_sorted(percents_.begin(), percents_.end()));
  EXPECT_GE(percents_.front(), 0);
  const std::vector<std::string> requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // Searching backwards from position 0 can only match at the very start, so this is a "starts
  // with" test. The space after the path keeps a longer path from matching.
  EXPECT_EQ(requests[1].rfind("GET /file.pdf ", 0), 0u);
  EXPECT_NE(requests[1].find("Referer: " + server_.Url("/start")), std::string::npos) << requests[1];
  EXPECT_NE(requests[0].find("User-Agent: Mozilla/4.0 (compatible; MSIE 7.0;"), std::string::npos);
}

TEST_F(TransfersTest, FailedDownloadsKeepTheTarget) {
  struct Case {
    const char* name;
    std::string path;
  };
  // The route points to itself, so only a cap on redirects can end this download.
  server_.Route("/loop", {302, "Location: /loop\r\n", "", 0});
  server_.Route("/to-file", {302, "Location: file:///etc/hostname\r\n", "", 0});
  server_.Route("/error", {500, "Content-Type: text/html\r\n", "<html>broken</html>", 0});
  const Case cases[] = {
      {"not found (an error page with a body)", "/missing"},
      {"server error", "/error"},
      {"endless redirects", "/loop"},
      {"redirect to a local file", "/to-file"},
  };
  const fs::path target = folder_ / "kept.pdf";
  // The target exists before each attempt, so a download that opened or truncated it before
  // knowing the outcome would lose "old".
  KeloTest::WriteFile(target, "old");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto downloader = MakeDownloader();
    EXPECT_FALSE(downloader.Download(server_.Url(c.path), W(target)));
    EXPECT_EQ(KeloTest::ReadFile(target), "old");
    // The one entry is kept.pdf itself. A leftover temporary file would make it two.
    EXPECT_EQ(Entries(folder_.Path()), 1u) << "no temporary file left";
    EXPECT_EQ(completions_, 0);
  }
  // The missing page, the error page and the redirect to a file take one request each, which makes
  // 3. The loop may take 11, the first request and ten followed redirects. The check has to stay
  // ahead of the downloads below, as they can add to the same log.
  EXPECT_LE(server_.Requests().size(), 3u + 11u) << "redirects are capped";
  // Addresses that never reach the network.
  auto downloader = MakeDownloader();
  for (const std::string& address :
       {std::string("file:///etc/hostname"), std::string("ftp://127.0.0.1/x"), std::string()}) {
    EXPECT_FALSE(downloader.Download(address, W(target)));
  }
  EXPECT_FALSE(downloader.Download(server_.Url("/missing"), L""));
  EXPECT_FALSE(downloader.Download(server_.Url("/missing"), W(folder_ / "no-folder" / "x.pdf")));
}

TEST_F(TransfersTest, CancelledDownloadFailsAndLeavesNothing) {
  server_.Route("/big", {200, "", std::string(4000000, 'b'), 65536});
  int asked = 0;
  // The first 20 questions are answered no and the 21st yes, so the cancel arrives after the
  // transfer has been polled a while, not at its start. The lambda refers to the local counter and
  // must not be called after the test body ends.
  cancel_ = [&] { return ++asked > 20; };
  auto downloader = MakeDownloader();
  EXPECT_FALSE(downloader.Download(server_.Url("/big"), W(folder_ / "big.bin")));
  // Zero entries means that neither big.bin nor a temporary file remains.
  EXPECT_EQ(Entries(folder_.Path()), 0u);
  EXPECT_EQ(completions_, 0);
  // The same object downloads again once the cancel is lifted.
  cancel_ = [] { return false; };
  EXPECT_TRUE(downloader.Download(server_.Url("/big"), W(folder_ / "big.bin")));
  EXPECT_EQ(fs::file_size(folder_ / "big.bin"), 4000000u);
}

TEST_F(TransfersTest, TransfersPastTheirLimitsFailAndLeaveNothing) {
  using Platform::HttpResult;
  // The cap is 1,048,576 bytes and the oversized body below is three times that, 3,145,728 bytes.
  constexpr std::int64_t kCap = 1 << 20;
  const std::string past(3 << 20, 'b');
  server_.Route("/at-cap", {200, "", std::string(kCap, 'c'), 0});
  server_.Route("/announced", {200, "", past, 0});
  LocalHttpServer::Answer unannounced{200, "", past, 65536};
  unannounced.pause = std::chrono::milliseconds(0);
  // With no length in the answer the client can't refuse on the headers alone. It has to count the
  // bytes as they arrive and stop at the cap.
  unannounced.announceLength = false;
  server_.Route("/unannounced", unannounced);
  // A body of 100 bytes is far below the cap, so only the time limit of one second can fail this
  // case.
  LocalHttpServer::Answer trickle{200, "", std::string(100, 't'), 1};
  trickle.pause = std::chrono::seconds(1);
  server_.Route("/trickle", trickle);
  const Platform::HttpLimits limits{kCap, std::chrono::seconds(1)};
  struct Case {
    const char* path;
    HttpResult result;
  };
  // A body of exactly the cap is still accepted, so the limit is inclusive.
  const Case cases[] = {
      {"/at-cap", HttpResult::Ok},
      {"/announced", HttpResult::TooLarge},
      {"/unannounced", HttpResult::TooLarge},
      {"/trickle", HttpResult::TimedOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Platform::HttpTransfer transfer(limits);
    std::int64_t received = 0;
    Platform::HttpCallbacks callbacks;
    // The callback accepts whatever it is given, so a failure in these cases comes from the limits
    // and not from the receiver.
    callbacks.body = [&](const char*, std::size_t size) {
      received += static_cast<std::int64_t>(size);
      return true;
    };
    EXPECT_EQ(transfer.Get(server_.Url(c.path), "", callbacks), c.result);
    // This holds for the failing cases too: bytes beyond the cap must not reach the callback, even
    // when the result is TooLarge.
    EXPECT_LE(received, kCap);

    // The same address is fetched again through the downloader, which has to apply the same limits
    // and also clean up its files.
    auto downloader = MakeDownloader();
    downloader.SetLimits(limits);
    const fs::path target = folder_ / "download.bin";
    EXPECT_EQ(downloader.Download(server_.Url(c.path), W(target)), c.result == HttpResult::Ok);
    EXPECT_EQ(Entries(folder_.Path()), c.result == HttpResult::Ok ? 1u : 0u) << "no file left by a failure";
    // Empties the folder for the next case, whose count of entries starts from zero. Removing a
    // file that was never made is no error: the call just returns false.
    fs::remove(target);
  }
}

TEST_F(TransfersTest, DownloaderNeedsAProgressCallback) {
  server_.Route("/file", {200, "", "data", 0});
  // The route would answer with 200, so the refusal is due to the null progress callback.
  Common::Curl::FileDownloader downloader(nullptr, nullptr, nullptr);
  EXPECT_FALSE(downloader.Download(server_.Url("/file"), W(folder_ / "file")));
  EXPECT_FALSE(fs::exists(folder_ / "file"));
}

// The names of the form's parts, in the order they were sent.
std::vector<std::string> PartNames(const std::string& request) {
  std::vector<std::string> names;
  const std::string marker = "Content-Disposition: form-data; name=\"";
  // Resuming one character past the last match finds the next marker without meeting the same one
  // again.
  for (std::size_t at = request.find(marker); at != std::string::npos; at = request.find(marker, at + 1)) {
    const std::size_t start = at + marker.size();
    // The name runs from the end of the marker to the next quote. From name="sendfile[]";
    // filename="report.txt" it takes sendfile[] and leaves the file name out. If the closing quote
    // were missing, substr would clamp the huge count to the end of the request.
    names.push_back(request.substr(start, request.find('"', start) - start));
  }
  return names;
}

TEST_F(TransfersTest, UploadSendsPartsInOrder) {
  server_.Route("/bugs", {200, "", "ok", 0});
  KeloTest::WriteFile(folder_ / "report.txt", "the report");
  // The non-ASCII name travels as a wide string and has to come out as UTF-8 in the form, which is
  // checked below.
  KeloTest::WriteFile(folder_ / "Dump ä.dmp", std::string(100000, 'd'));
  Common::Curl::FilesUploader uploader(
      server_.Url("/bugs"), 42, [this](int percent) { percents_.push_back(percent); }, [this] { ++completions_; },
      [] { return false; });
  ASSERT_TRUE(uploader.Upload({W(folder_ / "report.txt"), W(folder_ / "Dump ä.dmp")}));
  EXPECT_EQ(completions_, 1);
  ASSERT_FALSE(percents_.empty());
  EXPECT_EQ(percents_.back(), 100);

  std::vector<std::string> requests = server_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // This refers into the vector, so it must not be used after requests is assigned again further
  // down.
  const std::string& request = requests[0];
  // Each file adds three parts in a fixed order. The two parts about the bug and the product
  // follow once, after the last file: 2 x 3 + 2 = 8 names.
  EXPECT_EQ(PartNames(request), (std::vector<std::string>{"sendfile[]", "filename", "submit", "sendfile[]", "filename",
                                                          "submit", "bugId", "productName"}));
  EXPECT_NE(request.find("name=\"sendfile[]\"; filename=\"report.txt\""), std::string::npos);
  EXPECT_NE(request.find("the report"), std::string::npos);
  // The blank line ends the part's headers, so the match ties the value to its field. The bytes C3
  // A4 are the UTF-8 form of the letter ä.
  EXPECT_NE(request.find("name=\"filename\"\r\n\r\nDump \xC3\xA4.dmp\r\n"), std::string::npos);
  EXPECT_NE(request.find("name=\"bugId\"\r\n\r\n42\r\n"), std::string::npos);
  EXPECT_NE(request.find("name=\"productName\"\r\n\r\nPDF\r\n"), std::string::npos);

  // A second upload starts from an empty form.
  ASSERT_TRUE(uploader.Upload({W(folder_ / "report.txt")}));
  requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // One file gives 3 + 2 = 5 names. Parts kept from the first upload would show up here as extra
  // names.
  EXPECT_EQ(PartNames(requests[1]),
            (std::vector<std::string>{"sendfile[]", "filename", "submit", "bugId", "productName"}));
}

TEST_F(TransfersTest, UploadFailures) {
  server_.Route("/bugs", {200, "", "ok", 0});
  server_.Route("/broken", {500, "", "no", 0});
  KeloTest::WriteFile(folder_ / "report.txt", std::string(2000000, 'r'));
  const std::vector<std::wstring> files = {W(folder_ / "report.txt")};
  // Builds a new uploader for each attempt, without a progress callback. Completions of all
  // attempts go into the same counter.
  const auto uploader = [&](const std::string& path, int bug, std::function<bool()> cancel) {
    return Common::Curl::FilesUploader(
        server_.Url(path), bug, nullptr, [this] { ++completions_; }, std::move(cancel));
  };
  // Refused before any network activity.
  EXPECT_FALSE(uploader("/bugs", Common::Curl::FilesUploader::kNoBug, nullptr).Upload(files));
  EXPECT_FALSE(uploader("/bugs", 7, nullptr).Upload({}));
  EXPECT_FALSE(uploader("/bugs", 7, nullptr).Upload({W(folder_ / "missing.txt")}));
  // Covers the three attempts above together, so it has to come before the first upload that does
  // reach the server.
  EXPECT_TRUE(server_.Requests().empty());
  // The server refuses, or the user cancels (asked even without a progress callback).
  EXPECT_FALSE(uploader("/broken", 7, nullptr).Upload(files));
  EXPECT_FALSE(uploader("/bugs", 7, [] { return true; }).Upload(files));
  // The counter runs over all five attempts, so a refusal by the server and a cancel must add
  // nothing to it.
  EXPECT_EQ(completions_, 1) << "only the form that could not be built reports completion";
}

TEST_F(TransfersTest, PostSendsItsHeadersDirectlyOrThroughAProxy) {
  server_.Route("/update", {200, "Content-Type: text/xml\r\n", "<reply/>", 0});
  // A client sends the full address in the request line when it talks to a proxy, so the route is
  // keyed by that address. The .invalid domain is reserved and never resolves, so a reply can only
  // have come through the proxy.
  server_.Route("http://update.invalid/update", {200, "", "<via proxy/>", 0});
  const std::vector<std::string> headers = {"Content-Type: text/xml; charset=utf-8", "Accept: text/xml",
                                            "User-Agent: Checker"};
  const struct {
    const char* what;
    std::string address;
    // The local server also plays the proxy. Its port is cut from its own URL: the scheme, the
    // loopback address and the colon take 17 characters, so substr(17) starts at the port's
    // digits.
    std::optional<Platform::HttpProxy> proxy;
    std::string requestLine;
    std::string reply;
  } cases[] = {
      {"direct", server_.Url("/update"), std::nullopt, "POST /update HTTP/1.1\r\n", "<reply/>"},
      {"through a proxy", "http://update.invalid/update",
       Platform::HttpProxy{"127.0.0.1", static_cast<std::uint16_t>(std::stoi(server_.Url("").substr(17))), {}, {}},
       "POST http://update.invalid/update HTTP/1.1\r\n", "<via proxy/>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The log keeps the requests of earlier cases, so each case checks that it added exactly one.
    const std::size_t before = server_.Requests().size();
    Platform::HttpTransfer transfer;
    Platform::HttpOptions options;
    options.proxy = c.proxy;
    std::string reply;
    Platform::HttpCallbacks callbacks;
    // The body may arrive in several pieces, so each is appended.
    callbacks.body = [&](const char* data, std::size_t size) {
      reply.append(data, size);
      return true;
    };
    EXPECT_EQ(transfer.Post(c.address, "<productID>21</productID>", headers, options, callbacks),
              Platform::HttpResult::Ok);
    EXPECT_EQ(reply, c.reply);
    const std::vector<std::string> requests = server_.Requests();
    ASSERT_EQ(requests.size(), before + 1);
    const std::string& request = requests.back();
    EXPECT_EQ(request.rfind(c.requestLine, 0), 0u) << request;
    // Including the line end means the header's value must match to its last character.
    for (const std::string& header : headers) EXPECT_NE(request.find(header + "\r\n"), std::string::npos) << header;
    EXPECT_NE(request.find("\r\n\r\n<productID>21</productID>"), std::string::npos);
  }
}

TEST_F(TransfersTest, PostFailsWhenTheServerNeverAnswersWithinItsTimeOut) {
  // A listener that never accepts: the system completes the connection, nothing ever answers.
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The zeroed address leaves the port at 0, which lets the system choose a free one. getsockname
  // then reads the chosen port back, in network byte order, hence the ntohs below.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  Platform::HttpTransfer transfer;
  Platform::HttpOptions options;
  options.timeout = std::chrono::milliseconds(2000);
  const auto start = std::chrono::steady_clock::now();
  const Platform::HttpResult result =
      transfer.Post("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/update", "<x/>", {}, options, {});
  const auto took = std::chrono::steady_clock::now() - start;
  ::close(listener);
  // Connecting succeeds, so the time-out has to cover the wait for an answer and not just the
  // connection.
  EXPECT_EQ(result, Platform::HttpResult::TimedOut);
  // The limit is 2 seconds, and one more is allowed for scheduling.
  EXPECT_LT(took, std::chrono::seconds(3)) << "the time-out bounds the wait";
}

}  // namespace
}  // namespace transfers_test
