#pragma once
// Calls queued from any thread to run on the thread of the owner's window, in the order they were
// queued. Each call is posted to the GUI thread as one message and runs inside the owner's window
// procedure (T::SendMessage hands it to DispatchWindowMessage). The queue belongs to the invoker:
// calls still queued when the window is destroyed, or the owner with it, never run.

#include <boost/core/demangle.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "common/text_conversion.h"
#include "panekit/common/registered_message.h"
#include "platform/ui/gui_thread.h"

namespace Common {

template <class T>
class Invoker {
 public:
  using Call = std::function<void()>;
  static constexpr std::uint32_t m_lparamMagic = 0x4B454C4F;
  static constexpr std::uint32_t m_wparamMagic = 0x494E564B;

  Invoker()
      : syncMessage_(RegisterMessageName(MessageName(L"sync"))),
        asyncMessage_(RegisterMessageName(MessageName(L"async"))),
        queue_(std::make_shared<Queue>()) {}
  Invoker(const Invoker&) = delete;
  Invoker& operator=(const Invoker&) = delete;

  // Whether the caller is on another thread than the window's.
  bool NeedInvoke() const { return !Platform::Ui::GuiThread::IsCurrent(); }

  // Any thread; returns at once. Nothing is posted while the owner has no window.
  void BeginInvoke(const Call& call) {
    const std::lock_guard guard(queue_->asyncLock);
    auto owned = std::make_shared<Call>(call);
    const auto key = reinterpret_cast<std::uintptr_t>(owned.get());
    queue_->pendingCalls.emplace(key, std::move(owned));
    if (!queue_->open.load()) return;
    const std::weak_ptr<Queue> queue = queue_;
    T* owner = static_cast<T*>(this);
    const unsigned message = asyncMessage_;
    Platform::Ui::GuiThread::Post([queue, owner, message, key] {
      // On the GUI thread, where the owner is destroyed: a live queue means a live owner.
      const auto alive = queue.lock();
      if (!alive || !alive->open.load()) return;
      owner->SendMessage(message, key, m_lparamMagic);
    });
  }

  // The window procedure's first step: true when the message was the invoker's.
  bool DispatchWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message == syncMessage_) {
      _InnerInvoke(message, wParam, lParam);
      return true;
    }
    if (message == asyncMessage_) {
      _InnerAsyncInvoke(message, wParam, lParam);
      return true;
    }
    return false;
  }

  unsigned SyncMessage() const { return syncMessage_; }
  unsigned AsyncMessage() const { return asyncMessage_; }

 protected:
  ~Invoker() {
    queue_->open.store(false);
    const std::lock_guard guard(queue_->asyncLock);
    queue_->pendingCalls.clear();
  }

  // The owner's window exists (true) or is gone (false); GUI thread. Calls queued while there was
  // no window stay queued and never run.
  void SetInvokeTargetOpen(bool open) { queue_->open.store(open); }

 private:
  struct Queue {
    std::recursive_mutex asyncLock;
    std::map<std::uintptr_t, std::shared_ptr<Call>> pendingCalls;
    std::atomic<bool> open{false};
  };

  static std::wstring MessageName(const wchar_t* suffix) {
    return L"Common::Invoker<class " + Common::Utf8ToWide(boost::core::demangle(typeid(T).name())) + L">::Invoker" +
           suffix;
  }

  void _InnerInvoke(unsigned, std::uintptr_t, std::intptr_t) {
    Call call;
    {
      const std::lock_guard guard(syncLock_);
      call = syncCall_;
    }
    if (call) call();
  }

  long _InnerAsyncInvoke(unsigned, std::uintptr_t key, std::intptr_t) {
    Call call;
    {
      const std::lock_guard guard(queue_->asyncLock);
      const auto found = queue_->pendingCalls.find(key);
      if (found == queue_->pendingCalls.end()) return 0;
      call = *found->second;
      queue_->pendingCalls.erase(found);
    }
    // Outside the lock: the call may queue more.
    if (call) call();
    return 0;
  }

  std::recursive_mutex syncLock_;
  Call syncCall_;
  const unsigned syncMessage_;
  const unsigned asyncMessage_;
  std::shared_ptr<Queue> queue_;
};

}  // namespace Common
