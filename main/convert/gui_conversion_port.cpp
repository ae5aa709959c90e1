#include "main/convert/gui_conversion_port.h"

#include <condition_variable>
#include <memory>
#include <mutex>

#include "common/product_name.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "platform/ui/gui_thread.h"

namespace Converter {

namespace {

constexpr auto& kTitle = Common::kProductNameW;

int ShowBox(const std::wstring& text, const std::vector<int>& ids, unsigned iconKind) {
  Message::Buttons buttons;
  for (int id : ids) Message::MakeButtons(buttons, id);
  return Message::ShowButtons(kTitle, text, buttons, iconKind, Dialogs::SkinDialog::MainWindow());
}

// Shared by the waiting worker and the posted task, which may run after the worker gave up.
struct Question {
  std::mutex mutex;
  std::condition_variable_any answered;
  bool done = false;
  bool abandoned = false;
  int answer = ConversionPort::kCancel;
};

}  // namespace

void GuiConversionPort::ShowMessage(const std::wstring& text, unsigned iconKind, std::stop_token stop) {
  Ask(text, {kOk}, iconKind, stop);
}

int GuiConversionPort::Ask(const std::wstring& text, const std::vector<int>& buttons, unsigned iconKind,
                           std::stop_token stop) {
  if (Platform::Ui::GuiThread::IsCurrent()) return ShowBox(text, buttons, iconKind);
  auto question = std::make_shared<Question>();
  const bool posted = Platform::Ui::GuiThread::Post([question, text, buttons, iconKind] {
    {
      std::lock_guard lock(question->mutex);
      if (question->abandoned) return;
    }
    const int answer = ShowBox(text, buttons, iconKind);
    std::lock_guard lock(question->mutex);
    question->answer = answer;
    question->done = true;
    question->answered.notify_all();
  });
  if (!posted) return kCancel;
  std::unique_lock lock(question->mutex);
  if (!question->answered.wait(lock, stop, [&] { return question->done; })) {
    question->abandoned = true;
    return kCancel;
  }
  return question->answer;
}

}  // namespace Converter
