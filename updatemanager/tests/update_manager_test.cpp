// The update web service's request and reply against the test's own Python service (directly and
// through a recording proxy), the reading of versions, and the two update modes over scripted
// updaters.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <optional>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_values.h"
#include "common/text_conversion.h"
#include "testing/scoped_env.h"
#include "testing/temp_store_home.h"
#include "testing/update_server.h"
#include "updatemanager/abbyy_ocr_plugin_updater.h"
#include "updatemanager/call_get_version_info.h"
#include "updatemanager/pdf_software_updater.h"
#include "updatemanager/update_manager.h"

namespace update_manager_test {
namespace {

using KeloTest::UpdateServer;
using UpdateManager::UpdaterBase;

constexpr char kNamespace[] = "http://services.test/";

Common::WebServiceSettings Service(const std::string& host) { return {host, kNamespace}; }

// No proxy variable for the scope, whatever the machine has.
class NoProxy {
 public:
  NoProxy() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"}) {
      if (const char* value = getenv(name)) saved_.emplace_back(name, value);
      unsetenv(name);
    }
  }
  ~NoProxy() {
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

// The service of the settings (and the user's proxy), as the updaters call it.
void UseService(const std::string& host) {
  namespace S = Common::Settings;
  auto root = S::GetRoot(S::Keys::SettingsPath);
  root->SetString(L"WebServiceHost", Common::Utf8ToWide(host));
  root->SetString(L"WebServiceNamespace", Common::Utf8ToWide(kNamespace));
}

bool HasHeader(const std::string& head, const std::string& line) {
  return head.find("\n" + line + "\n") != std::string::npos;
}

TEST(UpdateServiceTest, TheRequestIsASoapCallOfGetVersionInfoWithTheProductId) {
  UpdateServer server;
  UPDATE_REQUIRE_SERVER(server);
  const auto program = UpdateManager::CallGetVersionInfo(21, Service(server.Url("/v5.0.2.1041")), std::nullopt);
  EXPECT_EQ(program.first, 0);
  EXPECT_EQ(program.second,
            L"<main>5</main><minor>0</minor><build1>2</build1><build2>1041</build2>"
            L"<url>http://downloads.test/21.bin</url>");
  const auto ocr = UpdateManager::CallGetVersionInfo(10, Service(server.Url("/v5.0.2.1041")), std::nullopt);
  EXPECT_EQ(ocr.first, 0);
  EXPECT_NE(ocr.second.find(L"<url>http://downloads.test/10.bin</url>"), std::wstring::npos);

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const KeloTest::UpdateServer::Request& sent = requests[i];
    SCOPED_TRACE(sent.head);
    EXPECT_EQ(sent.head.rfind("POST /v5.0.2.1041/update HTTP/1.1\r\n", 0), 0u);
    EXPECT_TRUE(HasHeader(sent.head, "Content-Type: text/xml; charset=utf-8"));
    EXPECT_TRUE(HasHeader(sent.head, "SOAPAction: \"http://services.test/GetVersionInfo\""));
    EXPECT_TRUE(HasHeader(sent.head, "Accept: text/xml"));
    EXPECT_EQ(sent.body, UpdateManager::BuildGetVersionInfoEnvelope(i == 0 ? 21 : 10, kNamespace));
    EXPECT_NE(sent.body.find(std::string("<soap:Body><GetVersionInfo xmlns=\"http://services.test/\"><productID>") +
                             (i == 0 ? "21" : "10") + "</productID></GetVersionInfo></soap:Body>"),
              std::string::npos);
  }
}

// The program's updater without an offer.
class ProgramUpdater : public UpdateManager::PdfSoftwareUpdater {
 public:
  ProgramUpdater() { CompareVersions(); }
  bool OfferUpdate() override { return false; }
};

TEST(UpdateServiceTest, RepliesGiveTheUpdatersStateOrMakeItInvalid) {
  UpdateServer server;
  UPDATE_REQUIRE_SERVER(server);
  KeloTest::TempStoreHome home;
  NoProxy noProxy;
  const struct {
    const char* mode;
    bool valid;
    int state;  // when valid
    const wchar_t* url;
  } cases[] = {
      {"/v5.0.2.1041", true, UpdaterBase::UpdateAvailable, L"http://downloads.test/21.bin"},
      {"/v5.0.2.1040", true, UpdaterBase::UpToDate, L"http://downloads.test/21.bin"},
      {"/v6", false, 0, L""},  // build numbers missing
      {"/v4.9.9999.9999", true, UpdaterBase::UpToDate, L"http://downloads.test/21.bin"},
      {"/v5.1.0.0", true, UpdaterBase::UpdateAvailable, L"http://downloads.test/21.bin"},
      {"/emptyurl", true, UpdaterBase::UpdateAvailable, L""},
      {"/minorfirst", false, 0, L""},
      {"/letter", false, 0, L""},
      {"/nourl", false, 0, L""},
      {"/fault", false, 0, L""},
      {"/faultok", false, 0, L""},
      {"/status500", false, 0, L""},
      {"/nil", false, 0, L""},
      {"/noresult", false, 0, L""},
      {"/missing", false, 0, L""},  // 404
      {"/deep", false, 0, L""},
      {"/commentdeep", false, 0, L""},
      {"/commented", true, UpdaterBase::UpdateAvailable, L"http://downloads.test/21.bin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    UseService(server.Url(c.mode));
    ProgramUpdater updater;
    EXPECT_EQ(updater.IsValid(), c.valid);
    EXPECT_EQ(updater.GetCurrentVersion(), (UpdateManager::Version{5, 0, 2, 1040}));
    if (c.valid) {
      EXPECT_EQ(updater.GetState(), c.state);
      EXPECT_EQ(updater.GetUpdateUrl(), c.url);
    }
  }
  // Nothing listening.
  UseService("http://127.0.0.1:1/v5.0.2.1041");
  EXPECT_FALSE(ProgramUpdater().IsValid());
}

TEST(UpdateServiceTest, AServerThatNeverAnswersFailsTheCallWithinTheTimeOut) {
  UpdateServer server;
  UPDATE_REQUIRE_SERVER(server);
  const auto start = std::chrono::steady_clock::now();
  const auto result = UpdateManager::CallGetVersionInfo(21, Service(server.Url("/silent")), std::nullopt);
  EXPECT_NE(result.first, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(UpdateServiceTest, AServerThatTricklesItsReplyFailsTheCallWithinTwiceTheTimeOut) {
  // A byte every half second never stalls the transfer; only the whole call's bound ends it.
  UpdateServer server;
  UPDATE_REQUIRE_SERVER(server);
  const auto start = std::chrono::steady_clock::now();
  const auto result = UpdateManager::CallGetVersionInfo(21, Service(server.Url("/trickle")), std::nullopt);
  EXPECT_EQ(result.first, UpdateManager::kCallFailed);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2 * UpdateManager::kServiceTimeout + std::chrono::seconds(1));
}

TEST(UpdateServiceTest, TheUsersProxyCarriesTheRequestInAbsoluteForm) {
  UpdateServer server;
  UPDATE_REQUIRE_SERVER(server);
  KeloTest::TempStoreHome home;
  NoProxy noProxy;
  // The server records what reaches it and answers by the path, as a proxy's far end would.
  UseService("http://update.test/v5.0.2.1041");
  const std::string port = std::to_string(server.Port());
  for (const std::string& proxy : {"127.0.0.1:" + port, "http=127.0.0.1:" + port + ";https=other:1"}) {
    SCOPED_TRACE(proxy);
    KeloTest::ScopedEnv variable("http_proxy", proxy);
    const auto result = UpdateManager::CallGetVersionInfo(21);
    EXPECT_EQ(result.first, 0);
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().head.rfind("POST http://update.test/v5.0.2.1041/update HTTP/1.1\r\n", 0), 0u)
        << requests.back().head;
  }
  // Without the variable the request goes to the service itself.
  UseService(server.Url("/v5.0.2.1041"));
  EXPECT_EQ(UpdateManager::CallGetVersionInfo(21).first, 0);
  EXPECT_EQ(server.Requests().back().head.rfind("POST /v5.0.2.1041/update HTTP/1.1\r\n", 0), 0u);
}

// The login written in the proxy's address reaches the proxy, and an https service goes through
// `https_proxy` where one is set.
TEST(UpdateServiceTest, TheProxysLoginAndTheSecureProxyAreUsed) {
  UpdateServer server;
  UPDATE_REQUIRE_SERVER(server);
  KeloTest::TempStoreHome home;
  NoProxy noProxy;
  const std::string port = std::to_string(server.Port());
  UseService("http://update.test/v5.0.2.1041");
  {
    // "us@er" and "p:ss Café", escaped as an address writes them.
    KeloTest::ScopedEnv variable("http_proxy", "http://us%40er:p%3Ass%20Caf%C3%A9@127.0.0.1:" + port + "/");
    EXPECT_EQ(UpdateManager::CallGetVersionInfo(21).first, 0);
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().head.rfind("POST http://update.test/v5.0.2.1041/update HTTP/1.1\r\n", 0), 0u);
    // base64 of "us@er:p:ss Café" in UTF-8.
    EXPECT_NE(requests.back().head.find("Proxy-Authorization: Basic dXNAZXI6cDpzcyBDYWbDqQ==\n"), std::string::npos)
        << requests.back().head;
  }
  UseService("https://update.test/v5.0.2.1041");
  {
    // The plain proxy is a closed port: only the secure one can be reached.
    KeloTest::ScopedEnv plain("http_proxy", "127.0.0.1:1");
    KeloTest::ScopedEnv secure("https_proxy", "127.0.0.1:" + port);
    const std::size_t before = server.Requests().size();
    EXPECT_EQ(UpdateManager::CallGetVersionInfo(21).first, UpdateManager::kCallFailed);
    const auto requests = server.Requests();
    ASSERT_GT(requests.size(), before);
    EXPECT_EQ(requests.back().head.rfind("CONNECT update.test:443 HTTP/1.1\r\n", 0), 0u) << requests.back().head;
  }
}

TEST(VersionTest, TextsReadAsFourNumbersAndCompareInOrder) {
  const struct {
    const wchar_t* text;
    bool ok;
    UpdateManager::Version version;
  } cases[] = {
      {L"5.0.2.1040", true, {5, 0, 2, 1040}},
      {L"5.1", true, {5, 1, 0, 0}},
      {L"7", true, {7, 0, 0, 0}},
      {L"", false, {}},
      {L"5..2.1", false, {}},
      {L"5.0.2.1040.1", false, {}},
      {L"5.0.x.1", false, {}},
      {L"5.0.2.99999999999", false, {}},
      {L"-1.0", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    UpdateManager::Version version;
    EXPECT_EQ(UpdateManager::ParseVersionText(c.text, version), c.ok);
    if (c.ok) {
      EXPECT_EQ(version, c.version);
    }
  }
  EXPECT_LT((UpdateManager::Version{4, 9, 9999, 9999}), (UpdateManager::Version{5, 0, 2, 1040}));
  EXPECT_GT((UpdateManager::Version{5, 0, 2, 1041}), (UpdateManager::Version{5, 0, 2, 1040}));
}

TEST(VersionTest, WithoutTheOcrEngineTheAddInIsInvalidAndNotQueried) {
  UpdateServer server;
  UPDATE_REQUIRE_SERVER(server);
  KeloTest::TempStoreHome home;
  NoProxy noProxy;
  UseService(server.Url("/v5.0.2.1041"));
  struct OcrUpdater : UpdateManager::AbbyyOcrPluginUpdater {
    bool OfferUpdate() override { return false; }
  } updater;
  EXPECT_FALSE(updater.IsValid());
  EXPECT_EQ(updater.GetProductName(), L"Kelo PDF OCR");
  EXPECT_TRUE(server.Requests().empty());
}

// An updater whose answer the test gives, and that logs its offers.
class ScriptedUpdater : public UpdaterBase {
 public:
  struct NoVersion : UpdateManager::IGetCurrentProductVersion {
    bool GetCurrentVersion(UpdateManager::Version&) override { return false; }
  };
  ScriptedUpdater(std::wstring name, bool valid, int state, bool accepts, std::vector<std::wstring>& log)
      : UpdaterBase(0, std::make_shared<NoVersion>()), name_(std::move(name)), accepts_(accepts), log_(log) {
    m_Valid = valid;
    m_State = state;
  }
  std::wstring GetProductName() const override { return name_; }
  bool OfferUpdate() override {
    log_.push_back(L"offer " + name_);
    return accepts_;
  }

 private:
  std::wstring name_;
  bool accepts_;
  std::vector<std::wstring>& log_;
};

struct Script {
  const wchar_t* name;
  bool valid;
  int state;
  bool accepts;
};

TEST(UpdateModeTest, ModesOfferAndReportInTheirOrder) {
  constexpr int Up = UpdaterBase::UpToDate, New = UpdaterBase::UpdateAvailable, Not = UpdaterBase::NotCompared;
  const wchar_t* const Pdf = L"Kelo PDF 5";
  const wchar_t* const Ocr = L"Kelo PDF OCR";
  const struct {
    const char* name;
    bool manual;
    bool allowed;
    std::vector<Script> updaters;
    bool result;
    std::vector<std::wstring> log;
  } cases[] = {
      {"automatic not allowed", false, false, {{Pdf, true, New, true}}, false, {}},
      {"automatic, accepted",
       false,
       true,
       {{Pdf, true, New, true}, {Ocr, true, New, true}},
       true,
       {L"offer Kelo PDF 5"}},
      {"automatic, the add-in first",
       false,
       true,
       {{Ocr, true, New, true}, {Pdf, true, New, true}},
       true,
       {L"offer Kelo PDF 5"}},
      {"automatic, the program declined",
       false,
       true,
       {{Ocr, true, New, true}, {Pdf, true, New, false}},
       false,
       {L"offer Kelo PDF 5", L"offer Kelo PDF OCR"}},
      {"automatic, the program current",
       false,
       true,
       {{Pdf, true, Up, true}, {Ocr, true, New, true}},
       false,
       {L"offer Kelo PDF OCR"}},
      {"automatic, the program invalid",
       false,
       true,
       {{Pdf, false, New, true}, {Ocr, true, New, true}},
       false,
       {L"offer Kelo PDF OCR"}},
      {"automatic, no program", false, true, {{Ocr, true, New, true}}, false, {}},
      {"manual, both current",
       true,
       false,
       {{Pdf, true, Up, true}, {Ocr, true, Up, true}},
       true,
       {L"up to date: Kelo PDF OCR"}},
      {"manual, the program alone current", true, false, {{Pdf, true, Up, true}}, true, {L"up to date:"}},
      {"manual, the add-in invalid and the program outdated",
       true,
       false,
       {{Pdf, true, New, false}, {Ocr, false, Up, true}},
       false,
       {L"offer Kelo PDF 5", L"error"}},
      {"manual, the add-in outdated",
       true,
       false,
       {{Pdf, true, Up, true}, {Ocr, true, New, false}},
       true,
       {L"offer Kelo PDF OCR"}},
      {"manual, not compared", true, false, {{Pdf, true, Not, true}, {Ocr, true, New, true}}, false, {L"error"}},
      {"manual, empty", true, false, {}, false, {}},
      {"automatic, empty", false, true, {}, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::TempStoreHome home;
    Common::Settings::WriteAllowAutomaticUpdates(c.allowed);
    std::vector<std::wstring> log;
    std::shared_ptr<UpdateManager::ICheckForUpdatesProcces> policy;
    if (c.manual) {
      policy = std::make_shared<UpdateManager::ManualModeUpdate>([&] { log.push_back(L"error"); },
                                                                 [&](const std::vector<std::wstring>& names) {
                                                                   std::wstring entry = L"up to date:";
                                                                   for (const auto& name : names) entry += L" " + name;
                                                                   log.push_back(entry);
                                                                 });
    } else {
      policy = std::make_shared<UpdateManager::AutomaticModeUpdate>();
    }
    UpdateManager::UpdateManager runner(policy);
    for (const Script& s : c.updaters)
      runner.AddUpdater(std::make_shared<ScriptedUpdater>(s.name, s.valid, s.state, s.accepts, log));
    EXPECT_EQ(runner.Run(), c.result);
    EXPECT_EQ(log, c.log);
  }
}

TEST(UpdateModeTest, AnEmptyListDoesNotAskThePolicy) {
  struct Counting : UpdateManager::ICheckForUpdatesProcces {
    int calls = 0;
    bool Process(UpdateManager::Updaters::const_iterator, UpdateManager::Updaters::const_iterator) override {
      return ++calls, true;
    }
  };
  auto policy = std::make_shared<Counting>();
  UpdateManager::UpdateManager runner(policy);
  EXPECT_FALSE(runner.Run());
  EXPECT_EQ(policy->calls, 0);
}

}  // namespace
}  // namespace update_manager_test
