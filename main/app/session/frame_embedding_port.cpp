#include "main/app/session/frame_embedding_port.h"

#include <atomic>
#include <filesystem>

#include "common/text_conversion.h"
#include "main/app/session/close_request.h"
#include "main/frame/windows/instance_record.h"
#include "main/frame/windows/main_frame.h"
#include "platform/timer_service.h"
#include "platform/ui/attach_to_foreign_parent.h"
#include "platform/ui/foreign_modal_host.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace App {

using Platform::Ui::GuiThread;

namespace {

constexpr int kClientGoneTimer = 0x4B52;
constexpr unsigned kClientGonePeriod = 100;

}  // namespace

std::int32_t FrameEmbeddingPort::OpenDocument(const std::wstring& path) {
  // Nobody may be there to answer the file-open manager's message about a file that is not
  // there: the previewer hears of it from the reply alone.
  std::error_code error;
  if (!std::filesystem::is_regular_file(Platform::ToPath(path), error)) return FrameMessage::Fail;
  const std::string utf8 = Common::WideToUtf8(path);
  ++*opening_;
  struct Done {
    std::atomic<int>& count;
    ~Done() { --count; }
  } done{*opening_};
  return GuiThread::Send([&] {
    // The boxes the open may show go where the client's user sees the frame: inside its host.
    Platform::Ui::ForeignModalHost::Follow(&frame_.Window());
    return frame_.OnInstanceMessage(FrameMessage::OpenPath, utf8);
  });
}

std::int32_t FrameEmbeddingPort::ShowMaximized() {
  GuiThread::Send([&] { Platform::Ui::ShowFillingParent(frame_.Window()); });
  return 0;
}

std::uint32_t FrameEmbeddingPort::MainWindow() {
  return GuiThread::Send([&] { return Platform::Ui::NativeWindowId::Of(frame_.Window()).value; });
}

bool FrameEmbeddingPort::AttachToParent(std::uint32_t parent) {
  return GuiThread::Send([&] { return Platform::Ui::AttachToForeignParent(frame_.Window(), {parent}); });
}

void FrameEmbeddingPort::ResizeWindow(std::int32_t width, std::int32_t height) {
  GuiThread::Send([&] { Platform::Ui::MoveToOrigin(frame_.Window(), width, height); });
}

void FrameEmbeddingPort::CloseApplication() {
  GuiThread::Post([frame = std::weak_ptr<Frame::MainFrame*>(alive_)] {
    if (const auto alive = frame.lock()) (*alive)->OnInstanceMessage(FrameMessage::CloseApplication, {});
  });
}

void FrameEmbeddingPort::ClientGone() {
  GuiThread::Post([alive = std::weak_ptr<Frame::MainFrame*>(alive_), opening = opening_] {
    if (alive.expired()) return;
    // An open under way may still show its box: looked at again until it has shown one or ended.
    const auto look = [opening] {
      if (Platform::Ui::Modal::Depth() > 0) {
        CloseRequest::Request();
      } else if (*opening > 0) {
        return false;
      }
      return true;
    };
    const auto timers = Platform::TimerService::Current();
    if (look() || !timers) return;
    timers->Set(kClientGoneTimer, kClientGonePeriod, [look](int id) {
      if (!look()) return;
      if (const auto current = Platform::TimerService::Current()) current->Kill(id);
    });
  });
}

}  // namespace App
