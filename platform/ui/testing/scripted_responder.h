#pragma once
// Answers the modals of a test from a script, in order. A modal that finds the script empty, or
// finds an answer of another kind next, throws Platform::Ui::UnansweredModal; so does a dialog that
// its answer does not end within a second. Installed for its lifetime.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/modal.h"

namespace KeloTest {

class ScriptedResponder {
 public:
  ScriptedResponder();
  ~ScriptedResponder();
  ScriptedResponder(const ScriptedResponder&) = delete;
  ScriptedResponder& operator=(const ScriptedResponder&) = delete;

  // The next message box returns `result`.
  ScriptedResponder& MessageBox(int result);
  // The next dialog is handed to `act` (set texts, checks, click buttons by id).
  ScriptedResponder& Dialog(std::function<void(Platform::Ui::Dialog&)> act);
  // The next file dialog: accepted with `paths`, or cancelled when empty; `filterIndex` -1 keeps
  // the request's filter.
  ScriptedResponder& FileDialog(std::vector<std::filesystem::path> paths, int filterIndex = -1);
  // The next file dialog is handed to `act`, which may use the request's buttons, and answers.
  ScriptedResponder& FileDialogWith(
      std::function<Platform::Ui::FileDialogResult(const Platform::Ui::FileDialogRequest&)> act);
  // The next pop-up menu chooses command `id` (0: none).
  ScriptedResponder& Menu(int id);
  // The next colour dialog chooses `color` (0x00BBGGRR), or is cancelled when none.
  ScriptedResponder& ColorDialog(std::optional<unsigned> color);
  // The next modal window (Modal::RunWindow) is handed to `act`, which should make it go.
  ScriptedResponder& Window(std::function<void(Platform::Ui::Window&)> act);

  // What the modals asked, one line each ("message box: <caption>: <text>", "dialog: <title>",
  // "file dialog: <title>", "menu: <n> items", "colour dialog: <initial BBGGRR in hex>", "window: <title>").
  const std::vector<std::string>& Seen() const;
  // Answers not yet used.
  std::size_t Remaining() const;

 private:
  class Responder;
  std::shared_ptr<Responder> responder_;
  std::shared_ptr<Platform::Ui::ModalResponder> previous_;
};

}  // namespace KeloTest
