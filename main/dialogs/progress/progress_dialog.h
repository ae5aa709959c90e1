#pragma once
// The modal progress window of long jobs. The job is a progress model (may be null: the bar then
// runs busy) and a future; the dialog shows the bar and a Stop button, and ends with Ok once the
// future is done. Stop (mouse or keyboard) and Escape ask the future to cancel, once; the close
// box does nothing while a cancellable job runs, until Stop or an event of the future allowed
// closing. Events of the job arrive on its thread and only queue work for the GUI thread; the
// dialog never waits for the job, nor the job for the GUI. The job usually starts from the
// initialisation signal (AddActionHandler), once the window exists; one that is done before
// then still ends the dialog.
//
// Construct, SetText, AddActionHandler, DoModal, join the job's thread, Detach, then destroy.
// GUI thread only, apart from the listener operations that the job calls.

#include <atomic>
#include <boost/signals2/signal.hpp>
#include <functional>
#include <memory>
#include <string>

#include "common/observer/event_listener.h"
#include "common/observer/future.h"
#include "common/observer/progress_model.h"
#include "main/dialogs/progress/progress_bar.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace ObserverGUI::Controls {

class ProgressDialog : public Dialogs::SkinDialog, public Events::PropertyChangeListener<Future> {
 public:
  static constexpr int BarId = 8801;
  static constexpr int StopId = 8802;

  // `future` must not be null; neither it nor `model` is owned.
  ProgressDialog(ProgressModel* model, Future* future, Platform::Ui::Window* owner = nullptr);
  ~ProgressDialog() override;

  // The caption (after the product name); shown at once when the window exists.
  void SetText(const std::wstring& text);
  // Runs at initialisation, in the order added, on the GUI thread.
  boost::signals2::connection AddActionHandler(std::function<void()> handler);
  // Stops listening to the future and the model.
  void Detach();

  void OnPropertyChange(const Events::PropertyChangeEvent<Future>& event) override;

  const ProgressBar& Bar() const { return bar_; }
  bool CloseAllowed() const { return closeAllowed_.load(); }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnClose() override;
  // The window is dragged by any point of its surface.
  void OnMouse(const Platform::Ui::InputEvent& event) override;

 private:
  struct Alive;
  // The close rule: a cancellable job's window closes only once allowed.
  void RequestClose();
  // Ends with Ok when the job is done, else asks it to cancel (once).
  void CancelOrEnd();
  // Queues RequestClose for the GUI thread (from any thread).
  void PostRequestClose();

  ProgressBar bar_;
  Future* future_;
  std::wstring caption_;
  boost::signals2::signal<void()> initialised_;
  std::atomic<bool> closeAllowed_{false};
  bool listening_ = true;
  bool windowMade_ = false;
  std::shared_ptr<Alive> alive_;
};

}  // namespace ObserverGUI::Controls
