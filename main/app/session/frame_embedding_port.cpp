#include "main/app/session/frame_embedding_port.h"

#include <filesystem>

#include "common/text_conversion.h"
#include "main/frame/windows/instance_record.h"
#include "main/frame/windows/main_frame.h"
#include "platform/ui/attach_to_foreign_parent.h"
#include "platform/ui/gui_thread.h"
#include "platform/wide_path.h"

namespace App {

using Platform::Ui::GuiThread;

std::int32_t FrameEmbeddingPort::OpenDocument(const std::wstring& path) {
  // Nobody may be there to answer the file-open manager's message about a file that is not
  // there: the previewer hears of it from the reply alone.
  std::error_code error;
  if (!std::filesystem::is_regular_file(Platform::ToPath(path), error)) return FrameMessage::Fail;
  const std::string utf8 = Common::WideToUtf8(path);
  return GuiThread::Send([&] { return frame_.OnInstanceMessage(FrameMessage::OpenPath, utf8); });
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

}  // namespace App
