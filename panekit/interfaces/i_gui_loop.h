#pragma once
// The GUI loop of a program of views, and the work other threads queue onto it.

#include <boost/shared_ptr.hpp>

namespace Panekit {

class IGuiLoopAction {
 public:
  IGuiLoopAction() = default;
  IGuiLoopAction(const IGuiLoopAction&) = default;
  IGuiLoopAction& operator=(const IGuiLoopAction&) = default;

  // Runs on the GUI thread, once per ExecuteAction.
  virtual void Execute() = 0;

 protected:
  ~IGuiLoopAction() = default;
};

class IGuiLoop {
 public:
  IGuiLoop() = default;
  IGuiLoop(const IGuiLoop&) = default;
  IGuiLoop& operator=(const IGuiLoop&) = default;

  virtual void Run() = 0;
  virtual void Lock() = 0;
  virtual void UnLock() = 0;
  // Queues the action from any thread; the loop runs it on its own.
  virtual void ExecuteAction(boost::shared_ptr<IGuiLoopAction> action) = 0;

 protected:
  ~IGuiLoop() = default;
};

}  // namespace Panekit
