// The report service's request and reply, the workers' transfers without a dialog, and the proxy,
// against the test's own Python web service.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "common/text_conversion.h"
#include "common/web/internet_settings.h"
#include "main/webservices/batch_upload_worker.h"
#include "main/webservices/download_file_with_progress.h"
#include "main/webservices/download_worker.h"
#include "main/webservices/error_report_info.h"
#include "main/webservices/error_reporting_base.h"
#include "main/webservices/report_service_wrapper.h"
#include "main/webservices/tests/report_server.h"
#include "platform/system_facts.h"
#include "platform/wide_path.h"
#include "testing/scoped_env.h"

namespace report_service_test {
namespace {

using ReportService::ReportServiceWrapper;
using ReportService::SubmitReportRequest;
using ReportTest::ReportServer;

constexpr char kNamespace[] = "http://services.test/";

Common::WebServiceSettings Service(const std::string& host) { return {host, kNamespace}; }

// Every byte value, in a 100 KB file.
std::string BinaryFixture() {
  std::string bytes(100 * 1024, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) % 256);
  return bytes;
}

TEST(ReportServiceTest, TheRequestCarriesTheFieldsInOrderAndIntact) {
  ReportServer server;
  REPORT_REQUIRE_SERVER(server);
  SubmitReportRequest request;
  request.title = L"Crash <Report> & \"more\"";
  request.description = L"line 1\r\nline 2\ttab ]]> \u00E9\u4E2D\U0001F600";
  request.projectName = L"5.0.2.1040";
  request.testerName = L"someone@example.org";
  request.windowsVersion = L"Linux 6.1";
  request.msOffice = L"";
  request.ieVersion = L"firefox-esr";
  request.firefoxVersion = L"115";
  request.defaultBrowser = L"firefox";
  request.isServitorStared = true;
  request.cpu = L"x86_64";
  request.ram = 16384;
  request.installedPAth = L"/opt/kelo pdf 5";
  request.availableSpace = 42;
  request.attachName = L"screenshot.png";
  request.data = BinaryFixture();
  // Characters XML cannot carry (a control character, a lone surrogate) arrive as U+FFFD.
  SubmitReportRequest unsafe = request;
  unsafe.description = std::wstring(L"bell \u0007 and ") + static_cast<wchar_t>(0xD800) + L" end";
  unsafe.data.clear();

  ReportServiceWrapper service(Service(server.Url("/r42")), std::nullopt);
  int number = -7;
  ASSERT_TRUE(service.SubmitReport(request, number));
  EXPECT_EQ(number, 42);
  ASSERT_TRUE(service.SubmitReport(unsafe, number));

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  const ReportTest::Request& sent = requests[0];
  ASSERT_EQ(sent.error, "");
  EXPECT_EQ(sent.head.rfind("POST /r42/report HTTP/1.1\r\n", 0), 0u) << sent.head;
  EXPECT_NE(sent.head.find("\nContent-Type: text/xml; charset=utf-8\n"), std::string::npos) << sent.head;
  EXPECT_NE(sent.head.find("\nSOAPAction: \"http://services.test/SubmitReport\"\n"), std::string::npos);
  EXPECT_NE(sent.head.find("\nUser-Agent: VCSoapClient\n"), std::string::npos);
  using W = std::wstring;
  const std::vector<std::pair<std::string, std::wstring>> expected = {
      {"title", request.title},
      {"description", request.description},
      {"projectName", request.projectName},
      {"testerName", request.testerName},
      {"windowsVersion", request.windowsVersion},
      {"msOffice", W()},
      {"ieVersion", request.ieVersion},
      {"firefoxVersion", request.firefoxVersion},
      {"defaultBrowser", request.defaultBrowser},
      {"isServitorStared", L"true"},
      {"cpu", request.cpu},
      {"ram", L"16384"},
      {"installedPAth", request.installedPAth},
      {"availableSpace", L"42"},
      {"attachName", request.attachName},
  };
  ASSERT_EQ(sent.fields.size(), expected.size() + 1);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(sent.fields[i].first, expected[i].first);
    EXPECT_EQ(Common::Utf8ToWide(sent.fields[i].second), expected[i].second);
  }
  EXPECT_EQ(sent.fields.back().first, "data");
  EXPECT_TRUE(sent.data == request.data) << "the inline file's bytes round-trip";
  ASSERT_EQ(requests[1].error, "");
  EXPECT_EQ(Common::Utf8ToWide(requests[1].fields[1].second), L"bell \uFFFD and \uFFFD end");
}

TEST(ReportServiceTest, RepliesWithoutANumberFail) {
  const struct {
    const char* what;
    std::string reply;
    std::optional<int> number;
  } cases[] = {
      {"a number",
       "<s:Envelope xmlns:s='e'><s:Body><SubmitReportResponse xmlns='n'><SubmitReportResult> 17 "
       "</SubmitReportResult></SubmitReportResponse></s:Body></s:Envelope>",
       17},
      {"zero",
       "<Envelope><Body><SubmitReportResponse><SubmitReportResult>0</SubmitReportResult>"
       "</SubmitReportResponse></Body></Envelope>",
       0},
      {"negative",
       "<Envelope><Body><SubmitReportResponse><SubmitReportResult>-3</SubmitReportResult>"
       "</SubmitReportResponse></Body></Envelope>",
       -3},
      {"a fault", "<Envelope><Body><Fault><faultstring>no</faultstring></Fault></Body></Envelope>", std::nullopt},
      {"nil",
       "<Envelope><Body><SubmitReportResponse><SubmitReportResult xmlns:i='x' i:nil='true'/>"
       "</SubmitReportResponse></Body></Envelope>",
       std::nullopt},
      {"no result", "<Envelope><Body><SubmitReportResponse/></Body></Envelope>", std::nullopt},
      {"not a number",
       "<Envelope><Body><SubmitReportResponse><SubmitReportResult>12a</SubmitReportResult>"
       "</SubmitReportResponse></Body></Envelope>",
       std::nullopt},
      {"beyond 32 bits",
       "<Envelope><Body><SubmitReportResponse><SubmitReportResult>4294967296"
       "</SubmitReportResult></SubmitReportResponse></Body></Envelope>",
       std::nullopt},
      {"no XML", "<html>oops", std::nullopt},
      {"empty", "", std::nullopt},
      {"deeply nested", std::string(200000, '<') + "a>", std::nullopt},
      {"nested elements",
       "<Envelope>" +
           [] {
             std::string deep;
             for (int i = 0; i < 100000; ++i) deep += "<a>";
             return deep;
           }(),
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReportService::ReadSubmitReportResult(c.reply), c.number);
  }

  // The same through the transport: an error status with a fault, and a service that is not there.
  ReportServer server;
  REPORT_REQUIRE_SERVER(server);
  for (const std::string& host : {server.Url("/fault"), server.Url("/garbage"), server.Url("/nil"),
                                  "http://127.0.0.1:" + std::to_string(ReportTest::ClosedPort())}) {
    SCOPED_TRACE(host);
    ReportServiceWrapper service(Service(host), std::nullopt);
    int number = 5;
    EXPECT_FALSE(service.SubmitReport({}, number));
    EXPECT_EQ(number, 5) << "a failed call leaves the number";
  }
}

TEST(ReportServiceTest, SendToBugTrackerAcceptsZeroAndRefusesNegativeNumbers) {
  ReportServer server;
  REPORT_REQUIRE_SERVER(server);
  const struct {
    const char* mode;
    bool accepted;
    int number;
  } cases[] = {{"/r0", true, 0}, {"/r12", true, 12}, {"/r-4", false, -4}, {"/fault", false, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ErrorReport::Info info;
    int number = -1;
    EXPECT_EQ(info.SendToBugTracker(number, Service(server.Url(c.mode))), c.accepted);
    EXPECT_EQ(number, c.number);
  }
}

TEST(ReportServiceTest, TheCallAndTheUploadGoThroughTheUsersProxy) {
  ReportServer server;
  REPORT_REQUIRE_SERVER(server);
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder / "a.pdf", "%PDF-1.4 a");
  // A per-protocol list: only its http entry is the proxy.
  KeloTest::ScopedEnv proxy("http_proxy", "http=127.0.0.1:" + std::to_string(server.Port()) + ";https=other:1");
  KeloTest::ScopedEnv noProxy("no_proxy", "");
  const Common::WebServiceSettings service = Service("http://reports.invalid/r5");
  ErrorReport::Info info;
  int number = -1;
  ASSERT_TRUE(info.SendToBugTracker(number, service));
  EXPECT_EQ(number, 5);
  WebServices::BatchUploadWorker upload({Platform::FromPath(folder / "a.pdf")}, number, nullptr,
                                        service.Endpoint("/upload"));
  upload.Start();
  upload.WaitForThread();
  EXPECT_TRUE(upload.GetResult());
  EXPECT_TRUE(upload.IsDone());
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].head.rfind("POST http://reports.invalid/r5/report HTTP/1.1\r\n", 0), 0u) << requests[0].head;
  EXPECT_EQ(requests[1].head.rfind("POST http://reports.invalid/r5/upload HTTP/1.1\r\n", 0), 0u) << requests[1].head;
}

TEST(ReportServiceTest, ProxySettingsParse) {
  const struct {
    std::wstring text;
    bool found;
    std::wstring host;
    std::uint16_t port;
  } cases[] = {
      {L"proxy.lan:3128", true, L"proxy.lan", 3128},
      {L"http=one:8080;https=two:8443", true, L"one", 8080},
      {L"https=two:8443;http=one:81", true, L"one", 81},
      {L"http://proxy.lan", true, L"proxy.lan", 80},
      {L"http://user:secret@proxy.lan:8000/", true, L"proxy.lan", 8000},
      {L"proxy.lan", true, L"proxy.lan", 80},
      {L"socks5://proxy.lan:1080", false, L"", 0},
      {L"proxy.lan:99999", false, L"", 0},
      {L"proxy.lan:", false, L"", 0},
      {L"", false, L"", 0},
      {L"bad host:80", false, L"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Common::WideToUtf8(c.text));
    InternetSettings::ProxyInfo info;
    EXPECT_EQ(InternetSettings::ParseProxyServer(c.text, info), c.found);
    EXPECT_EQ(info.host, c.host);
    EXPECT_EQ(info.port, c.port);
  }
  // Set and empty stands for no proxy; unset as well.
  InternetSettings::ProxyInfo info;
  {
    KeloTest::ScopedEnv empty("http_proxy", "");
    EXPECT_FALSE(InternetSettings::GetProxyServer(info));
  }
  KeloTest::ScopedEnv upper("HTTP_PROXY", "upper.lan:3128");
  unsetenv("http_proxy");
  ASSERT_TRUE(InternetSettings::GetProxyServer(info));
  EXPECT_EQ(info.host, L"upper.lan");
}

TEST(ReportServiceTest, NamesAndExtensions) {
  EXPECT_EQ(WebServices::ErrorReportingBase::JoinFileNames({L"/tmp/x/a.pdf", L"", L"/home/u/b.doc"}),
            L"a.pdf; b.doc; ");
  EXPECT_EQ(WebServices::ErrorReportingBase::JoinFileNames({L"plain"}, L", "), L"plain, ");
  EXPECT_EQ(WebServices::ErrorReportingBase::JoinFileNames({L""}), L"");
  for (const auto& [path, pdf] : std::vector<std::pair<std::wstring, bool>>{{L"/a/b.pdf", true},
                                                                            {L"/a/b.PDF", true},
                                                                            {L"b.WwF", true},
                                                                            {L"/a.pdf/b", false},
                                                                            {L"/a/b.pdf.tmp", false},
                                                                            {L"", false}}) {
    SCOPED_TRACE(Common::WideToUtf8(path));
    EXPECT_EQ(WebServices::IsPdfOrWwfPath(path), pdf);
  }
}

TEST(ReportServiceTest, SystemFactsFillTheVersionFields) {
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder / "status",
                      "Package: libreoffice-core\nStatus: install ok installed\n"
                      "Version: 4:7.4.7-1+deb12u8\n");
  std::filesystem::create_directories(folder / "config");
  KeloTest::WriteFile(folder / "config/mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=firefox-esr.desktop;\n");
  KeloTest::ScopedEnv config("XDG_CONFIG_HOME", (folder / "config").string());
  ErrorReport::Info info;
  ErrorReport::FillSystemFacts(info, folder / "status");
  EXPECT_EQ(info.windowsVersion, Common::Utf8ToWide(Platform::KernelDescription()));
  EXPECT_EQ(info.officeVersion, L"LibreOffice 7.4.7");
  EXPECT_EQ(info.ieVersion, L"firefox-esr");
  ErrorReport::FillSystemFacts(info, folder / "none");
  EXPECT_EQ(info.officeVersion, L"") << "no office suite";
}

// Waits for a worker's first progress report.
class ProgressWatch : public ObserverGUI::Events::ChangeListener<ObserverGUI::ProgressModel> {
 public:
  void OnChange(const ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>& event) override {
    std::lock_guard lock(mutex_);
    if (event.source->GetProgress() > 0) {
      seen_ = true;
      changed_.notify_all();
    }
  }
  bool Wait() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return seen_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool seen_ = false;
};

TEST(ReportServiceTest, DestroyingAWorkerMidTransferEndsItsThreadPromptly) {
  ReportServer server;
  REPORT_REQUIRE_SERVER(server);
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder / "big.bin", std::string(16 << 20, 'b'));
  const std::wstring target = Platform::FromPath(folder / "download.pdf");
  const struct {
    const char* what;
    std::function<std::unique_ptr<WebServices::LoadWorkerBase>()> make;
  } cases[] = {
      {"download",
       [&] {
         return std::make_unique<WebServices::DownloadWorker>(server.Url("/dl/x?size=200000&slow=1"), target, nullptr);
       }},
      {"upload",
       [&] {
         return std::make_unique<WebServices::BatchUploadWorker>(
             std::vector<std::wstring>{Platform::FromPath(folder / "big.bin")}, 3, nullptr,
             server.Url("/r3-slow/upload"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto worker = c.make();
    ProgressWatch watch;
    worker->ObserverGUI::ProgressModel::AddListener(&watch);
    worker->Start();
    ASSERT_TRUE(watch.Wait());
    worker->ObserverGUI::ProgressModel::RemoveListener(&watch);
    const auto start = std::chrono::steady_clock::now();
    worker.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(std::filesystem::exists(folder / "download.pdf")) << "no partial download is left";
  }
}

}  // namespace
}  // namespace report_service_test
