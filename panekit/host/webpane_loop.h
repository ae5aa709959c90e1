#pragma once
// The GUI loop of a program whose windows are views: it runs while a view window is locked on it
// and runs the actions other threads queue, on the GUI thread, outside its lock. Actions queued
// before Run wait for it; those left when the loop goes are dropped, never run later.

#include <boost/shared_ptr.hpp>

#include <memory>

#include "panekit/interfaces/i_gui_loop.h"

namespace Panekit {

class WebpaneLoop : public IGuiLoop {
 public:
  WebpaneLoop();
  ~WebpaneLoop();
  WebpaneLoop(const WebpaneLoop&) = delete;
  WebpaneLoop& operator=(const WebpaneLoop&) = delete;

  // Runs the pending actions, then the GUI thread's events until no view window is left. An
  // action that throws leaves Run with its exception.
  void Run() override;
  void Lock() override;
  void UnLock() override;
  void ExecuteAction(boost::shared_ptr<IGuiLoopAction> action) override;

  int WindowCount() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace Panekit
