// The previewer-switch client against a private session bus: without the helper service, and
// with a stand-in that owns the service's name and keeps what it was sent.

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "main/webservices/previewers_switcher_proxy.h"
#include "platform/bus.h"
#include "testing/private_bus.h"
#include "testing/samples.h"

namespace previewers_switcher_proxy_test {
namespace {

using AidwardenProxyLib::PreviewersSwitcherProxy;

Common::Aidwarden::PreviewerSwitcherContext AllOn(std::uint32_t session) {
  Common::Aidwarden::PreviewerSwitcherContext request;
  request.mozillaPreviewer = request.internetExplorerPreviewer = request.outlookPreviewer = true;
  request.sessionId = session;
  return request;
}

std::string Committed(const char* name) {
  std::ifstream in(KeloTest::SourcePath(std::string("main/webservices/tests/") + name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Owns the service's name on the test's bus and answers Switch from a thread of its own.
class StandIn {
 public:
  explicit StandIn(std::string failure = {}) : bus_(Platform::Bus::ConnectSession()) {
    bus_->ExportMethod("/org/kelo/Pdf5/Aidwarden", "org.kelo.Pdf5.PreviewerSwitcher1", "Switch",
                       [this, failure](const Platform::BusCaller&, const Platform::BusValues& arguments) {
                         std::lock_guard lock(mutex_);
                         received_ = arguments;
                         if (!failure.empty()) throw Platform::BusError(failure, "refused");
                         return Platform::BusValues{};
                       });
    bus_->OwnName("org.kelo.Pdf5.Aidwarden");
    thread_ = std::thread([this] { bus_->Run(); });
  }
  ~StandIn() {
    bus_->Stop();
    thread_.join();
  }
  // Read after the proxy's call has been answered.
  Platform::BusValues Received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  std::unique_ptr<Platform::Bus> bus_;
  std::mutex mutex_;
  Platform::BusValues received_;
  std::thread thread_;
};

TEST(PreviewersSwitcherProxyTest, WithoutTheServiceTheSwitchAnswersFalse) {
  KeloTest::PrivateBus bus;
  EXPECT_FALSE(PreviewersSwitcherProxy::Instance().Switch(AllOn(2)));
}

TEST(PreviewersSwitcherProxyTest, TheRequestTravelsAsItsArchiveText) {
  KeloTest::PrivateBus bus;
  StandIn service;
  EXPECT_TRUE(PreviewersSwitcherProxy::Instance().Switch(AllOn(2)));
  const auto received = service.Received();
  ASSERT_EQ(1u, received.size());
  ASSERT_TRUE(std::holds_alternative<std::string>(received[0]));
  EXPECT_EQ(Committed("switch_all_on_session_2.xml"), std::get<std::string>(received[0]));
}

TEST(PreviewersSwitcherProxyTest, ARefusalAnswersFalse) {
  KeloTest::PrivateBus bus;
  StandIn service("org.kelo.Pdf5.Error.Failed");
  EXPECT_FALSE(PreviewersSwitcherProxy::Instance().Switch(AllOn(2)));
}

}  // namespace
}  // namespace previewers_switcher_proxy_test
