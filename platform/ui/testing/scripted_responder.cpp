#include "platform/ui/testing/scripted_responder.h"

#include <cstdio>
#include <optional>
#include <variant>

namespace KeloTest {

namespace {

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

}  // namespace

class ScriptedResponder::Responder : public Platform::Ui::ModalResponder {
 public:
  struct MessageBoxAnswer {
    int result;
  };
  struct DialogAnswer {
    std::function<void(Platform::Ui::Dialog&)> act;
  };
  struct FileAnswer {
    std::function<Platform::Ui::FileDialogResult(const Platform::Ui::FileDialogRequest&)> act;
  };
  struct MenuAnswer {
    int id;
  };
  struct ColorAnswer {
    std::optional<unsigned> color;
  };
  struct WindowAnswer {
    std::function<void(Platform::Ui::Window&)> act;
  };
  using Answer = std::variant<MessageBoxAnswer, DialogAnswer, FileAnswer, MenuAnswer, ColorAnswer, WindowAnswer>;

  std::deque<Answer> script;
  std::vector<std::string> seen;

  template <class Kind>
  Kind Next(const std::string& what) {
    seen.push_back(what);
    if (script.empty()) throw Platform::Ui::UnansweredModal("no scripted answer for " + what);
    if (!std::holds_alternative<Kind>(script.front())) {
      throw Platform::Ui::UnansweredModal("the next scripted answer is of another kind than " + what);
    }
    Kind answer = std::get<Kind>(std::move(script.front()));
    script.pop_front();
    return answer;
  }

  int AnswerMessageBox(const Platform::Ui::MessageBoxRequest& request) override {
    return Next<MessageBoxAnswer>("message box: " + Narrow(request.caption) + ": " + Narrow(request.text)).result;
  }

  void AnswerDialog(Platform::Ui::Dialog& dialog) override {
    Next<DialogAnswer>("dialog: " + Narrow(dialog.Title())).act(dialog);
  }

  Platform::Ui::FileDialogResult AnswerFileDialog(const Platform::Ui::FileDialogRequest& request) override {
    return Next<FileAnswer>("file dialog: " + Narrow(request.title)).act(request);
  }

  int AnswerMenu(const Platform::Ui::Menu& menu) override {
    return Next<MenuAnswer>("menu: " + std::to_string(menu.Items().size()) + " items").id;
  }

  std::optional<unsigned> AnswerColorDialog(unsigned initial) override {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%06X", initial);
    return Next<ColorAnswer>(std::string("colour dialog: ") + hex).color;
  }

  void AnswerWindow(Platform::Ui::Window& window) override {
    Next<WindowAnswer>("window: " + Narrow(window.Title())).act(window);
  }
};

ScriptedResponder::ScriptedResponder() : responder_(std::make_shared<Responder>()) {
  previous_ = Platform::Ui::Modal::SetResponder(responder_);
}

ScriptedResponder::~ScriptedResponder() { Platform::Ui::Modal::SetResponder(previous_); }

ScriptedResponder& ScriptedResponder::MessageBox(int result) {
  responder_->script.push_back(Responder::MessageBoxAnswer{result});
  return *this;
}

ScriptedResponder& ScriptedResponder::Dialog(std::function<void(Platform::Ui::Dialog&)> act) {
  responder_->script.push_back(Responder::DialogAnswer{std::move(act)});
  return *this;
}

ScriptedResponder& ScriptedResponder::FileDialog(std::vector<std::filesystem::path> paths, int filterIndex) {
  return FileDialogWith([paths = std::move(paths), filterIndex](const Platform::Ui::FileDialogRequest&) {
    Platform::Ui::FileDialogResult result;
    result.accepted = !paths.empty();
    result.paths = paths;
    result.filterIndex = filterIndex;
    return result;
  });
}

ScriptedResponder& ScriptedResponder::FileDialogWith(
    std::function<Platform::Ui::FileDialogResult(const Platform::Ui::FileDialogRequest&)> act) {
  responder_->script.push_back(Responder::FileAnswer{std::move(act)});
  return *this;
}

ScriptedResponder& ScriptedResponder::Menu(int id) {
  responder_->script.push_back(Responder::MenuAnswer{id});
  return *this;
}

ScriptedResponder& ScriptedResponder::ColorDialog(std::optional<unsigned> color) {
  responder_->script.push_back(Responder::ColorAnswer{color});
  return *this;
}

ScriptedResponder& ScriptedResponder::Window(std::function<void(Platform::Ui::Window&)> act) {
  responder_->script.push_back(Responder::WindowAnswer{std::move(act)});
  return *this;
}

const std::vector<std::string>& ScriptedResponder::Seen() const { return responder_->seen; }

std::size_t ScriptedResponder::Remaining() const { return responder_->script.size(); }

}  // namespace KeloTest
