// The running instance's record and its channel: what the record holds and when it goes, the
// frame's messages as another process sends them (the answers come from the GUI thread), and the
// hand-over that brings a minimised frame back.

#include "main/frame/windows/instance_record.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <future>
#include <regex>
#include <thread>

#include "common/settings/settings_values.h"
#include "common/text_conversion.h"
#include "main/frame/windows/frame_services.h"
#include "main/frame/windows/main_frame.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/wide_path.h"
#include "testing/temp_store_home.h"

namespace instance_record_test {
namespace {

class MessageServices : public Frame::FrameServices {
 public:
  std::vector<std::filesystem::path> sent;
  int closedAll = 0;
  bool LoadSentDocument(const std::filesystem::path& path) override {
    sent.push_back(path);
    return path.filename() == "good.pdf";
  }
  void CloseAllDocuments() override { ++closedAll; }
  void RunAfterOpen(const std::shared_ptr<Documents::DocumentController>&) override { ++afterOpen; }
  int afterOpen = 0;
  Platform::Ui::WindowId DocumentWindowByNumber(std::int32_t number) override {
    return number == 3 ? Platform::Ui::WindowId{0x1234} : Platform::Ui::WindowId{};
  }
};

// Sends from another thread, as another process would, while the GUI thread runs its events.
std::optional<std::int32_t> SendAndServe(std::uint32_t window, std::uint32_t message, const std::string& payload = {}) {
  auto answer = std::async(std::launch::async, [&] { return Frame::InstanceRecord::Send(window, message, payload); });
  KeloTest::WaitUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                      std::chrono::seconds(10));
  return answer.get();
}

TEST(InstanceRecordTest, TheRecordNamesTheWindowAndGoesWithItsChannel) {
  KeloTest::TempStoreHome home;
  const Platform::Ui::WindowId window{0x0001abc0};
  {
    Frame::InstanceRecord record;
    record.Register(window, [](std::uint32_t, const std::string&) { return 0; });
    EXPECT_EQ(record.Key(), L"0x0001abc0");
    const auto instances = Common::Settings::ReadRuntimeInstances();
    ASSERT_EQ(instances.size(), 1u);
    EXPECT_EQ(instances[0].keyName, L"0x0001abc0");
    EXPECT_EQ(instances[0].mainWindowHandle, 0x0001abc0);
    EXPECT_EQ(instances[0].processId, static_cast<std::int32_t>(::getpid()));
    EXPECT_EQ(instances[0].threadId, static_cast<std::int32_t>(::gettid()));
    ASSERT_TRUE(instances[0].startTime);
    EXPECT_TRUE(std::regex_match(Common::WideToUtf8(*instances[0].startTime),
                                 std::regex(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)")));
    EXPECT_TRUE(Frame::InstanceRecord::IsWindow(window.value));
    EXPECT_FALSE(Frame::InstanceRecord::IsWindow(window.value + 2));
    record.Unregister();
    EXPECT_TRUE(Common::Settings::ReadRuntimeInstances().empty());
    EXPECT_FALSE(Frame::InstanceRecord::IsWindow(window.value));
    // A second time (the destructor's) goes quietly.
    record.Unregister();
  }
  EXPECT_FALSE(Frame::InstanceRecord::IsWindow(0));
}

TEST(InstanceRecordTest, TheFramesMessagesAnswerFromTheGuiThread) {
  KeloTest::TempStoreHome home;
  MessageServices services;
  Frame::MainFrame frame(services, false);
  ASSERT_TRUE(frame.LoadFrame());
  const Platform::Ui::WindowId window = frame.Window().Id();
  Frame::InstanceRecord record;
  const std::thread::id gui = std::this_thread::get_id();
  bool onGui = true;
  record.Register(window, [&](std::uint32_t message, const std::string& payload) {
    onGui = onGui && std::this_thread::get_id() == gui;
    return frame.OnInstanceMessage(message, payload);
  });

  // A hand-over without a "File" value opens nothing.
  EXPECT_EQ(SendAndServe(window.value, FrameMessage::HandOver), -1);
  EXPECT_TRUE(services.sent.empty());
  // With one, the path is read as the message arrives and opened once the GUI thread gets to it.
  Common::Settings::WriteFileToOpen(L"/tmp/d\u00E9j\u00E0/good.pdf");
  EXPECT_EQ(SendAndServe(window.value, FrameMessage::HandOver), 0);
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return services.sent.size() == 1; }));
  EXPECT_EQ(services.sent[0], Platform::ToPath(L"/tmp/d\u00E9j\u00E0/good.pdf"));

  struct Case {
    std::uint32_t message;
    std::string payload;
    std::int32_t answer;
  } cases[] = {
      {FrameMessage::OpenPath, "/tmp/good.pdf", 0},
      {FrameMessage::OpenPath, "/tmp/bad.pdf", FrameMessage::Fail},
      {FrameMessage::FirstView, "", 0},
      {FrameMessage::DocumentFrame, "3", 0x1234},
      {FrameMessage::DocumentFrame, "not a number", 0},
      {FrameMessage::CloseDocuments, "", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SendAndServe(window.value, c.message, c.payload), c.answer) << c.message;
  EXPECT_EQ(services.sent.back(), "/tmp/bad.pdf");
  EXPECT_EQ(services.closedAll, 1);
  EXPECT_TRUE(onGui);
  // The after-open message without a controller does nothing.
  EXPECT_EQ(frame.OnAfterOpen(nullptr), 0);
  EXPECT_EQ(services.afterOpen, 0);

  // A hand-over brings the frame back from minimised.
  frame.Window().Show();
  frame.Window().SetPlacement({{10, 10, 810, 610}, false, true});
  KeloTest::ProcessEvents();
  ASSERT_TRUE(frame.Window().IsMinimized());
  EXPECT_EQ(SendAndServe(window.value, FrameMessage::Restore), 0);
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return !frame.Window().IsMinimized(); }));
  record.Unregister();
}

}  // namespace
}  // namespace instance_record_test
