#pragma once
// A command whose running others can watch: listeners attach to a signal raised before it runs
// (which answers whether to go on) and to one raised after. Concrete actions supply the running
// and decide when to raise the signals.

#include <boost/optional.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/signals2/optional_last_value.hpp>
#include <boost/signals2/signal.hpp>

namespace Panekit {

class IAction {
 public:
  using PreExecuteSlot = boost::signals2::slot<bool()>;
  using PostExecuteSlot = boost::signals2::slot<void()>;

  IAction() = default;
  IAction(const IAction&) = default;
  IAction& operator=(const IAction&) = default;
  virtual ~IAction() = default;

  virtual void Execute() = 0;
  virtual bool CanExecute() = 0;
  virtual boost::signals2::connection AttachOnPreExecute(const PreExecuteSlot& slot) = 0;
  virtual boost::signals2::connection AttachOnPostExecute(const PostExecuteSlot& slot) = 0;
};

class Action : public IAction {
 public:
  Action() = default;
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;
  ~Action() override = default;

  boost::signals2::connection AttachOnPreExecute(const PreExecuteSlot& slot) override {
    return preExecute_.connect(slot);
  }
  boost::signals2::connection AttachOnPostExecute(const PostExecuteSlot& slot) override {
    return postExecute_.connect(slot);
  }

 protected:
  // The last listener's answer; empty without listeners.
  boost::optional<bool> RaisePreExecute() { return preExecute_(); }
  void RaisePostExecute() { postExecute_(); }

 private:
  // Destroyed in the reverse order: the post-execute signal first.
  boost::signals2::signal<bool(), boost::signals2::optional_last_value<bool>> preExecute_;
  boost::signals2::signal<void()> postExecute_;
};

}  // namespace Panekit
