#pragma once
// The one entry for everything modal: message boxes, dialogs, file dialogs and pop-up menus. With
// a responder installed (tests), nothing is shown to a user: the responder answers. GUI thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/menu.h"

namespace Platform::Ui {

class Dialog;
class Window;

// Message box type bits, as window code passes them.
namespace MessageBoxType {
inline constexpr unsigned Ok = 0x0, OkCancel = 0x1, AbortRetryIgnore = 0x2, YesNoCancel = 0x3, YesNo = 0x4;
inline constexpr unsigned RetryCancel = 0x5, IconError = 0x10, IconQuestion = 0x20, IconWarning = 0x30;
inline constexpr unsigned IconInformation = 0x40, DefaultButton2 = 0x100, DefaultButton3 = 0x200;
}  // namespace MessageBoxType

struct MessageBoxRequest {
  std::wstring text;
  std::wstring caption;
  unsigned type = MessageBoxType::Ok;
};

struct FileDialogRequest {
  bool save = false;
  bool multiple = false;  // open only
  // An existing folder is chosen instead of files (save and multiple do not apply).
  bool pickFolder = false;
  std::wstring title;
  std::filesystem::path folder;
  std::wstring fileName;  // proposed name
  // Filters as pairs of text and patterns: {L"PDF files", L"*.pdf"}.
  std::vector<std::pair<std::wstring, std::wstring>> filters;
  // The filter chosen at first (0-based).
  int filterIndex = 0;

  // Push buttons of the caller's below the dialog's own; a click leaves the dialog open.
  struct Button {
    int id = 0;
    std::wstring text;
  };
  std::vector<Button> buttons;
  // All optional, called on the GUI thread while the dialog runs. Whether button `id` is usable
  // with filter `filterIndex` (asked at the start and whenever the filter changes):
  std::function<bool(int id, int filterIndex)> buttonEnabled;
  std::function<void(int id, int filterIndex)> onButton;
  // Checks a confirmed name (before the dialog closes); false keeps the dialog open. With it, a
  // save dialog asks nothing of its own before replacing a file.
  std::function<bool(const std::filesystem::path& path, int filterIndex)> acceptName;
  // A name typed into the name box that the caller takes as it is (a web address): true closes
  // the dialog with that text as its one path, without the dialog's own checks.
  std::function<bool(const std::wstring& typed)> takeTyped;
};

struct FileDialogResult {
  bool accepted = false;
  std::vector<std::filesystem::path> paths;
  // The chosen filter (0-based); -1: the request's.
  int filterIndex = -1;
  // The path is a typed text that takeTyped took.
  bool typed = false;
};

// A modal that no one answered: a responder had nothing for it, or a dialog it drove did not end.
class UnansweredModal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Answers modals in place of a user.
class ModalResponder {
 public:
  virtual ~ModalResponder() = default;
  virtual int AnswerMessageBox(const MessageBoxRequest& request) = 0;
  // Acts on the running dialog (texts, checks, clicks) so that it ends.
  virtual void AnswerDialog(Dialog& dialog) = 0;
  virtual FileDialogResult AnswerFileDialog(const FileDialogRequest& request) = 0;
  // The chosen command id, 0 for none.
  virtual int AnswerMenu(const Menu& menu) = 0;
  // The colour chosen (0x00BBGGRR), none for Cancel; a responder that expects no colour dialog
  // throws UnansweredModal.
  virtual std::optional<unsigned> AnswerColorDialog(unsigned initial);
  // Acts on a modal window that is not a template dialog (a page shown modally) so that it goes;
  // a responder that expects none throws UnansweredModal.
  virtual void AnswerWindow(Window& window);
};

class Modal {
 public:
  // A DialogResult id.
  static int MessageBox(const MessageBoxRequest& request, Window* parent = nullptr);
  // Runs the dialog's loop; its result. With a responder: a dialog still running a second after the
  // responder acted is ended with Cancel and UnansweredModal is thrown.
  static int RunDialog(Dialog& dialog, Window* parent = nullptr);
  // Runs `window` (top level, not a template dialog) modally over `parent`, which is disabled
  // meanwhile: shows it and returns once it is hidden or destroyed, with `result`'s answer (0
  // without one). Cancelling it asks the window to close, as its close box does. With a responder:
  // as RunDialog, a window still up a second after the responder acted is hidden and
  // UnansweredModal is thrown.
  static int RunWindow(Window& window, Window* parent = nullptr, std::function<int()> result = {});
  // A non-native file dialog. With a responder, an answer that the request's name check refuses
  // is followed by the responder's next answer, as a user tries again.
  static FileDialogResult FileDialog(const FileDialogRequest& request, Window* parent = nullptr);
  // Shows `menu` at screen point (x, y); the chosen command id, 0 for none. Disabled items and
  // separators cannot be chosen.
  static int PopupMenu(const Menu& menu, int x, int y, Window* parent = nullptr);

  // The colour dialog with its custom-colour part open, starting at `initial` (0x00BBGGRR, the top
  // byte ignored); the chosen colour, none when cancelled.
  static std::optional<unsigned> ColorDialog(unsigned initial, Window* parent = nullptr);

  // Modals running now (nested ones count each).
  static int Depth();
  // Told with true before the outermost modal starts and with false after it ended (a window that
  // would cover the modal steps aside meanwhile). Installs `watch` (empty removes it); the previous.
  using Watch = std::function<void(bool starting)>;
  static Watch SetWatch(Watch watch);
  // Cancels the innermost modal that runs a loop of its own, as its user would: a dialog's close
  // box, a message box's Cancel (its only button when it has one), a file dialog's Cancel, a menu
  // closed without a choice. It ends once control is back in its loop; a dialog may refuse, as it
  // may refuse its user. False when no such modal runs.
  static bool CancelInnermost();

  // Installs `responder` (null removes it) and returns the previous one.
  static std::shared_ptr<ModalResponder> SetResponder(std::shared_ptr<ModalResponder> responder);
};

}  // namespace Platform::Ui
