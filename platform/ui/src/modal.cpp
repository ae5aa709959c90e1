#include "platform/ui/modal.h"

#include <QAction>
#include <QColorDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "foreign_modal_placement.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/window.h"
#include "text.h"

namespace Platform::Ui {

namespace {

std::mutex responder_mutex;
std::shared_ptr<ModalResponder> responder;
int depth = 0;
Modal::Watch watch;

std::shared_ptr<ModalResponder> CurrentResponder() {
  std::lock_guard lock(responder_mutex);
  return responder;
}

// Counts a running modal for Depth.
struct DepthScope {
  DepthScope() {
    if (depth++ == 0) {
      // A window that held the mouse as the modal came (a press whose command opens it) would keep
      // the pointer from every other window once the modal is gone, while the keys still work.
      if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
      if (watch) watch(true);
    }
  }
  ~DepthScope() {
    if (--depth == 0 && watch) watch(false);
  }
};

// How each modal that runs a loop now is cancelled, innermost last.
std::vector<std::function<void()>> cancels;

struct CancelScope {
  explicit CancelScope(std::function<void()> cancel) { cancels.push_back(std::move(cancel)); }
  ~CancelScope() { cancels.pop_back(); }
  CancelScope(const CancelScope&) = delete;
  CancelScope& operator=(const CancelScope&) = delete;
};

QWidget* WidgetOf(Window* window) { return window ? static_cast<QWidget*>(window->NativeWidget()) : nullptr; }

// A message box of `type`'s buttons; the result is the id of the button pressed.
int ShowMessageBox(const MessageBoxRequest& request, Window* parent) {
  QMessageBox box(WidgetOf(parent));
  box.setText(ToQString(request.text));
  box.setWindowTitle(ToQString(request.caption));
  switch (request.type & 0xF0) {
    case MessageBoxType::IconError: box.setIcon(QMessageBox::Critical); break;
    case MessageBoxType::IconQuestion: box.setIcon(QMessageBox::Question); break;
    case MessageBoxType::IconWarning: box.setIcon(QMessageBox::Warning); break;
    case MessageBoxType::IconInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
  switch (request.type & 0xF) {
    case MessageBoxType::OkCancel:
      buttons = {{QMessageBox::Ok, DialogResult::Ok}, {QMessageBox::Cancel, DialogResult::Cancel}};
      break;
    case MessageBoxType::AbortRetryIgnore:
      buttons = {{QMessageBox::Abort, DialogResult::Abort},
                 {QMessageBox::Retry, DialogResult::Retry},
                 {QMessageBox::Ignore, DialogResult::Ignore}};
      break;
    case MessageBoxType::YesNoCancel:
      buttons = {{QMessageBox::Yes, DialogResult::Yes},
                 {QMessageBox::No, DialogResult::No},
                 {QMessageBox::Cancel, DialogResult::Cancel}};
      break;
    case MessageBoxType::YesNo:
      buttons = {{QMessageBox::Yes, DialogResult::Yes}, {QMessageBox::No, DialogResult::No}};
      break;
    case MessageBoxType::RetryCancel:
      buttons = {{QMessageBox::Retry, DialogResult::Retry}, {QMessageBox::Cancel, DialogResult::Cancel}};
      break;
    default: buttons = {{QMessageBox::Ok, DialogResult::Ok}}; break;
  }
  QMessageBox::StandardButtons set;
  for (const auto& b : buttons) set |= b.first;
  box.setStandardButtons(set);
  const std::size_t defaultIndex = (request.type & MessageBoxType::DefaultButton3)   ? 2
                                   : (request.type & MessageBoxType::DefaultButton2) ? 1
                                                                                     : 0;
  if (defaultIndex < buttons.size()) box.setDefaultButton(buttons[defaultIndex].first);
  // Ended without a button: the answer below.
  CancelScope cancel([&box] { box.done(-1); });
  PlaceInForeignHost(box);
  box.exec();
  const auto clicked = box.standardButton(box.clickedButton());
  for (const auto& b : buttons) {
    if (b.first == clicked) return b.second;
  }
  // Closed without a button: Cancel where there is one, else the only button.
  return buttons.size() == 1 ? buttons.front().second : DialogResult::Cancel;
}

void AddItems(QMenu& target, const Menu& menu, int level) {
  if (level > 16) return;
  for (const MenuItem& item : menu.Items()) {
    if (item.separator) {
      target.addSeparator();
    } else if (item.submenu) {
      QMenu* sub = target.addMenu(ToQString(item.text));
      sub->setEnabled(item.enabled);
      AddItems(*sub, *item.submenu, level + 1);
    } else {
      QAction* action = target.addAction(ToQString(item.text));
      action->setData(item.id);
      action->setEnabled(item.enabled);
      action->setCheckable(item.checked);
      action->setChecked(item.checked);
    }
  }
}

}  // namespace

int Modal::MessageBox(const MessageBoxRequest& request, Window* parent) {
  DepthScope scope;
  if (auto answer = CurrentResponder()) return answer->AnswerMessageBox(request);
  return ShowMessageBox(request, parent);
}

int Modal::RunDialog(Dialog& dialog, Window* parent) {
  DepthScope scope;
  auto answer = CurrentResponder();
  CancelScope cancel([&dialog] { dialog.OnClose(); });
  if (!answer) return dialog.RunLoop(parent);
  // The responder acts once the loop runs; a dialog that has not ended a second after the
  // answer is ended with Cancel and reported. The second counts from the answer, not from the
  // opening: a dialog that is slow to open (or a busy machine) is not a dialog left open.
  std::exception_ptr failure;
  bool timedOut = false;
  QTimer act, watchdog;
  act.setSingleShot(true);
  watchdog.setSingleShot(true);
  QObject::connect(&act, &QTimer::timeout, [&] {
    try {
      answer->AnswerDialog(dialog);
      watchdog.start(1000);
    } catch (...) {
      failure = std::current_exception();
      dialog.EndDialog(DialogResult::Cancel);
    }
  });
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    timedOut = true;
    dialog.EndDialog(DialogResult::Cancel);
  });
  act.start(0);
  const int result = dialog.RunLoop(parent);
  if (failure) std::rethrow_exception(failure);
  if (timedOut) throw UnansweredModal("the dialog \"" + ToQString(dialog.Title()).toStdString() + "\" did not end");
  return result;
}

namespace {

// Ends a loop once its window is hidden or destroyed.
class GoneWatch : public QObject {
 public:
  explicit GoneWatch(QEventLoop& loop) : loop_(loop) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide || event->type() == QEvent::Destroy) loop_.quit();
    return QObject::eventFilter(watched, event);
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

void ModalResponder::AnswerWindow(Window& window) {
  throw UnansweredModal("no answer for the modal window \"" + ToQString(window.Title()).toStdString() + "\"");
}

int Modal::RunWindow(Window& window, Window* parent, std::function<int()> result) {
  DepthScope scope;
  QPointer<QWidget> widget = WidgetOf(&window);
  QPointer<QWidget> owner = WidgetOf(parent);
  if (!widget) return 0;
  const auto answerOf = [&] { return result ? result() : 0; };
  // The owner takes no input while the window runs, and takes it again however the run ends.
  struct OwnerScope {
    QPointer<QWidget> owner;
    bool wasEnabled = false;
    explicit OwnerScope(QPointer<QWidget> o) : owner(std::move(o)) {
      if (owner) {
        wasEnabled = owner->isEnabled();
        owner->setEnabled(false);
      }
    }
    ~OwnerScope() {
      if (owner) owner->setEnabled(wasEnabled);
    }
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;
  } ownerScope(owner);
  QEventLoop loop;
  GoneWatch gone(loop);
  widget->installEventFilter(&gone);
  const auto askClose = [widget] {
    if (widget) widget->close();
  };
  CancelScope cancel(askClose);
  if (!widget->isVisible()) {
    PlaceInForeignHost(*widget);
    widget->show();
  }
  widget->raise();
  widget->activateWindow();
  auto answer = CurrentResponder();
  std::exception_ptr failure;
  bool timedOut = false;
  QTimer act, watchdog;
  if (answer) {
    act.setSingleShot(true);
    watchdog.setSingleShot(true);
    QObject::connect(&act, &QTimer::timeout, [&] {
      try {
        if (widget) answer->AnswerWindow(window);
        watchdog.start(1000);
      } catch (...) {
        failure = std::current_exception();
        if (widget) widget->hide();
      }
    });
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
      timedOut = true;
      if (widget) widget->hide();
    });
    act.start(0);
  }
  const std::string title = ToQString(window.Title()).toStdString();
  if (widget && widget->isVisible()) loop.exec();
  if (widget) widget->removeEventFilter(&gone);
  if (failure) std::rethrow_exception(failure);
  if (timedOut) throw UnansweredModal("the modal window \"" + title + "\" did not end");
  return answerOf();
}

namespace {

// A file dialog that asks the caller before it takes a name.
class CheckingFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  std::function<bool()> check;
  std::function<bool(const std::wstring&)> takeTyped;
  std::optional<std::wstring> typed;

  void accept() override {
    if (takeTyped) {
      // The name box of the toolkit's own dialog.
      if (auto* box = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        const std::wstring text = ToWide(box->text());
        if (!text.empty() && takeTyped(text)) {
          typed = text;
          done(QDialog::Accepted);
          return;
        }
      }
    }
    if (check && !check()) return;
    QFileDialog::accept();
  }
};

// The folder a file dialog opens in. A folder that does not exist is not taken for a name to fill
// in (the toolkit would put its last part into the name box): the nearest one above it that does
// exist is; none gives the toolkit's choice.
QString StartFolder(const std::filesystem::path& folder) {
  std::error_code error;
  for (std::filesystem::path at = folder; !at.empty(); at = at.parent_path()) {
    if (std::filesystem::is_directory(at, error)) return QString::fromStdString(at.string());
    if (at == at.parent_path()) break;
  }
  return {};
}

}  // namespace

FileDialogResult Modal::FileDialog(const FileDialogRequest& request, Window* parent) {
  DepthScope scope;
  if (auto answer = CurrentResponder()) {
    while (true) {
      FileDialogResult result = answer->AnswerFileDialog(request);
      if (result.filterIndex < 0) result.filterIndex = request.filterIndex;
      if (result.accepted && request.takeTyped && result.paths.size() == 1 &&
          request.takeTyped(ToWide(QString::fromStdString(result.paths.front().string())))) {
        result.typed = true;
        return result;
      }
      if (!result.accepted || !request.acceptName || result.paths.empty() ||
          request.acceptName(result.paths.front(), result.filterIndex)) {
        return result;
      }
    }
  }
  CheckingFileDialog dialog(WidgetOf(parent), ToQString(request.title), StartFolder(request.folder));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(request.save && !request.pickFolder ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.pickFolder ? QFileDialog::Directory
                     : request.save     ? QFileDialog::AnyFile
                     : request.multiple ? QFileDialog::ExistingFiles
                                        : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::ShowDirsOnly, request.pickFolder);
  QStringList filters;
  for (const auto& [text, patterns] : request.filters) {
    QString list = ToQString(patterns);
    list.replace(';', ' ');
    filters << ToQString(text) + " (" + list + ")";
  }
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 0 && request.filterIndex < filters.size()) {
      dialog.selectNameFilter(filters[request.filterIndex]);
    }
  }
  if (!request.fileName.empty()) dialog.selectFile(ToQString(request.fileName));
  auto filterIndex = [&dialog] { return static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter())); };
  std::vector<std::pair<int, QPushButton*>> buttons;
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    for (const auto& button : request.buttons) {
      auto* made = new QPushButton(ToQString(button.text), &dialog);
      const int id = button.id;
      QObject::connect(made, &QPushButton::clicked, &dialog, [&request, &filterIndex, id] {
        if (request.onButton) request.onButton(id, filterIndex());
      });
      grid->addWidget(made, grid->rowCount(), grid->columnCount() - 1);
      buttons.emplace_back(id, made);
    }
  }
  auto enableButtons = [&] {
    if (!request.buttonEnabled) return;
    for (auto& [id, made] : buttons) made->setEnabled(request.buttonEnabled(id, filterIndex()));
  };
  enableButtons();
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&] { enableButtons(); });
  if (request.acceptName) {
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.check = [&] {
      const QStringList files = dialog.selectedFiles();
      return files.isEmpty() || request.acceptName(files.front().toStdString(), filterIndex());
    };
  }
  dialog.takeTyped = request.takeTyped;
  FileDialogResult result;
  CancelScope cancel([&dialog] { dialog.reject(); });
  if (dialog.exec() != QDialog::Accepted) return result;
  result.accepted = true;
  result.filterIndex = filterIndex();
  if (dialog.typed) {
    result.typed = true;
    result.paths.emplace_back(ToQString(*dialog.typed).toStdString());
    return result;
  }
  for (const QString& file : dialog.selectedFiles()) result.paths.emplace_back(file.toStdString());
  return result;
}

int Modal::PopupMenu(const Menu& menu, int x, int y, Window* parent) {
  DepthScope scope;
  if (auto answer = CurrentResponder()) {
    const int id = answer->AnswerMenu(menu);
    // An answer the user could not have given is none.
    return menu.CanChoose(id) ? id : 0;
  }
  QMenu popup(WidgetOf(parent));
  AddItems(popup, menu, 0);
  CancelScope cancel([&popup] { popup.close(); });
  QAction* chosen = popup.exec(QPoint(x, y));
  return chosen ? chosen->data().toInt() : 0;
}

std::optional<unsigned> ModalResponder::AnswerColorDialog(unsigned) {
  throw UnansweredModal("no answer for a colour dialog");
}

std::optional<unsigned> Modal::ColorDialog(unsigned initial, Window* parent) {
  DepthScope scope;
  if (auto answer = CurrentResponder()) return answer->AnswerColorDialog(initial & 0xFFFFFF);
  QColorDialog dialog(QColor(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF), WidgetOf(parent));
  dialog.setOption(QColorDialog::DontUseNativeDialog, true);
  CancelScope cancel([&dialog] { dialog.reject(); });
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QColor chosen = dialog.selectedColor();
  return static_cast<unsigned>(chosen.red()) | (static_cast<unsigned>(chosen.green()) << 8) |
         (static_cast<unsigned>(chosen.blue()) << 16);
}

int Modal::Depth() { return depth; }

Modal::Watch Modal::SetWatch(Watch next) {
  Watch previous = std::move(watch);
  watch = std::move(next);
  return previous;
}

bool Modal::CancelInnermost() {
  if (cancels.empty()) return false;
  // A copy: the cancel may end the modal, and with it its entry, at once.
  const std::function<void()> cancel = cancels.back();
  cancel();
  return true;
}

std::shared_ptr<ModalResponder> Modal::SetResponder(std::shared_ptr<ModalResponder> next) {
  std::lock_guard lock(responder_mutex);
  responder.swap(next);
  return next;
}

}  // namespace Platform::Ui
