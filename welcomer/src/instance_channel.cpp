#include "welcomer/instance_channel.h"

#include <chrono>
#include <string>

#include "common/process/getting_started_channel.h"
#include "platform/local_channel.h"
#include "platform/session.h"
#include "platform/ui/gui_thread.h"

namespace Welcomer {

namespace {

constexpr std::chrono::milliseconds kWelcomerChannelPatience{3000};

}  // namespace

InstanceChannel::InstanceChannel() = default;
InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::HandToRunning() {
  namespace Channel = Common::GettingStarted;
  const auto answer =
      Platform::LocalChannel::Send(Channel::kChannelName, {Channel::kComeToFront, {}}, kWelcomerChannelPatience);
  return answer.has_value() && answer->result == 1;
}

bool InstanceChannel::Listen(std::function<void()> comeToFront) {
  namespace Channel = Common::GettingStarted;
  Platform::ErrorCode error = 0;
  channel_ = Platform::LocalChannel::Listen(
      Channel::kChannelName,
      [comeToFront](const Platform::ChannelMessage& message) -> Platform::ChannelAnswer {
        if (message.kind == Channel::kWhichProcess) return {1, std::to_string(Platform::CurrentProcessId())};
        if (message.kind != Channel::kComeToFront) return {0, {}};
        // The listener's thread never touches the window: the GUI thread does.
        return {Platform::Ui::GuiThread::Post(comeToFront) ? 1 : 0, {}};
      },
      error);
  // Without a runtime folder the window still opens, only alone on no channel.
  return channel_ != nullptr || error != Platform::Error::AlreadyExists;
}

}  // namespace Welcomer
