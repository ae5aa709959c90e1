/*
 * Makes a running instance reachable from other processes and lets them send it messages. Register
 * opens a local channel named by the instance's settings key; its callback posts each message to
 * the GUI thread, where the handler runs, and for sent messages waits on the shared state for the
 * answer. Unregister marks that state closed, wakes the waiting callback and removes the channel
 * and the record. Send and IsWindow are the other side: they derive the same channel name from the
 * window number. HandOverText and HandedOverPath are a matching pair that carries a path through
 * settings text.
 */
#include "main/frame/windows/instance_record.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string_view>

#include "common/product_name.h"
#include "common/settings/settings_values.h"
#include "common/text_conversion.h"
#include "common/win_ex.h"
#include "platform/ui/gui_thread.h"
#include "platform/wide_path.h"

// The sent messages are the unbroken range 0x402 to 0x405, so HandOver (0x401) and
// CloseApplication (0x406) are posted. A new message numbered inside the range would make its
// sender wait.
bool FrameMessage::IsSent(std::uint32_t message) { return message >= OpenPath && message <= DocumentFrame; }

namespace Frame {

namespace {

using namespace std::chrono_literals;

// How long a sender waits for the frame's answer (its GUI thread may be busy opening a file).
constexpr auto kAnswerPatience = 60s;

std::string ChannelName(std::uint32_t mainWindow) {
  return Common::WideToUtf8(Common::Settings::RuntimeInstanceKeyName(mainWindow));
}

}  // namespace

// Held by shared pointer in the record, the channel callback and the posted calls, so the lock and
// the handler outlive the record while a late call still needs them.
struct InstanceRecord::Shared {
  std::mutex lock;
  std::condition_variable answered;
  bool closed = false;
  Handler handler;
};

InstanceRecord::~InstanceRecord() { Unregister(); }

void InstanceRecord::Register(Platform::Ui::WindowId mainWindow, Handler handler) {
  key_ = Common::Settings::RuntimeInstanceKeyName(mainWindow.value);
  shared_ = std::make_shared<Shared>();
  shared_->handler = std::move(handler);
  std::shared_ptr<Shared> shared = shared_;
  Platform::ErrorCode error = 0;
  channel_ = Platform::LocalChannel::Listen(
      Common::WideToUtf8(key_),
      [shared](const Platform::ChannelMessage& message) -> Platform::ChannelAnswer {
        std::string payload = message.payload;
        // The handed-over path is read when the message arrives: the next start may write another.
        if (message.kind == FrameMessage::HandOver) {
          const auto file = Common::Settings::ReadFileToOpen();
          if (!file) return {-1, {}};
          payload = HandedOverPath(*file);
        }
        // Shared with the posted call: if the wait below times out first, the late answer is still
        // written to live memory.
        auto result = std::make_shared<std::optional<std::int32_t>>();
        const bool sent = FrameMessage::IsSent(message.kind);
        const bool posted = Platform::Ui::GuiThread::Post([shared, result, kind = message.kind, payload] {
          std::int32_t answer = 0;
          {
            // The lock is released before the handler runs. The mutex is not recursive, so a
            // handler that unregisters the record would otherwise block on itself.
            std::lock_guard guard(shared->lock);
            if (shared->closed) return;
          }
          // The record closes on the GUI thread too: it cannot close while the handler runs.
          answer = shared->handler(kind, payload);
          std::lock_guard guard(shared->lock);
          *result = answer;
          shared->answered.notify_all();
        });
        if (!posted) return {-1, {}};
        if (!sent) return {0, {}};
        std::unique_lock guard(shared->lock);
        // Ends with the answer, with the closing of the record or after 60 seconds, whichever
        // comes first.
        shared->answered.wait_for(guard, kAnswerPatience, [&] { return result->has_value() || shared->closed; });
        return {result->value_or(0), {}};
      },
      error);
  if (!channel_) std::fprintf(stderr, "%s: no channel for this instance (error %u)\n", Common::kProductName, error);
  // The record only once the channel answers: a start that finds a record whose channel does not
  // answer takes it for one left behind and deletes it.
  Common::Settings::WriteRuntimeInstance(mainWindow.value, static_cast<std::int32_t>(::getpid()),
                                         static_cast<std::int32_t>(::gettid()), StartTimeText());
}

void InstanceRecord::Unregister() {
  if (shared_) {
    std::lock_guard guard(shared_->lock);
    // Closed first and the waiter woken, so a callback still waiting for an answer need not sit
    // out its 60 seconds while the channel goes.
    shared_->closed = true;
    shared_->answered.notify_all();
  }
  channel_.reset();
  if (key_.empty()) return;
  // The destructor comes through here, and an exception leaving a destructor would end the
  // program.
  try {
    Common::Settings::DeleteRuntimeInstance(key_);
  } catch (const Common::WinEx&) {}
}

bool InstanceRecord::IsWindow(std::uint32_t mainWindow) {
  return mainWindow != 0 && Platform::LocalChannel::Answers(ChannelName(mainWindow));
}

std::optional<std::int32_t> InstanceRecord::Send(std::uint32_t mainWindow, std::uint32_t message,
                                                 const std::string& payload) {
  if (mainWindow == 0) return std::nullopt;
  // The sender waits 65 seconds, five more than the receiving side, so that side's own timeout
  // answers first.
  const auto answer =
      Platform::LocalChannel::Send(ChannelName(mainWindow), {message, payload},
                                   std::chrono::duration_cast<std::chrono::milliseconds>(kAnswerPatience) + 5s);
  if (!answer) return std::nullopt;
  return answer->result;
}

namespace {

constexpr std::string_view kFileAddress = "file://";
constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::wstring InstanceRecord::HandOverText(const std::filesystem::path& path) {
  const std::wstring wide = Platform::FromPath(path);
  if (Common::Utf8ToWide(path.native()) == wide) return wide;
  std::string address(kFileAddress);
  for (const char c : path.native()) {
    // Plain char may be signed: 0xE9 would then be negative and pass the test for ASCII.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80 && c != '%') {
      address += c;
    } else {
      address += '%';
      // High half first: 0xE9 gives 14 and 9, written "%E9", and "%" itself becomes "%25".
      address += kHexDigits[byte >> 4];
      address += kHexDigits[byte & 0x0F];
    }
  }
  return Common::Utf8ToWide(address);
}

std::string InstanceRecord::HandedOverPath(const std::wstring& text) {
  const std::string utf8 = Common::WideToUtf8(text);
  if (!utf8.starts_with(kFileAddress)) return utf8;
  std::string bytes;
  for (std::size_t i = kFileAddress.size(); i < utf8.size(); ++i) {
    // An escape needs two hex digits after the "%". A cut-off "%4" at the end or a "%zz" is copied
    // as it stands, while "%E9" becomes 14 * 16 + 9 = 233.
    const int high = utf8[i] == '%' && i + 2 < utf8.size() ? HexValue(utf8[i + 1]) : -1;
    const int low = high >= 0 ? HexValue(utf8[i + 2]) : -1;
    if (low < 0) {
      bytes += utf8[i];
      continue;
    }
    bytes += static_cast<char>(high * 16 + low);
    // Skips the two digits; the loop's own step passes the "%".
    i += 2;
  }
  return bytes;
}

std::wstring InstanceRecord::StartTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
  return Common::Utf8ToWide(text);
}

}  // namespace Frame
