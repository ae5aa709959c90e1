#pragma once
// The one instance of a process-wide object, made at first use and destroyed at exit. Using it
// after its destruction (from another object's destructor at exit) raises std::logic_error
// "Dead Reference Detected" instead of touching a destroyed object.

#include <atomic>
#include <stdexcept>

namespace Common {

template <typename T>
class SingletonHolder {
 public:
  SingletonHolder() = delete;

  static T& Instance() {
    if (destroyed_.load(std::memory_order_acquire)) throw std::logic_error("Dead Reference Detected");
    static Holder holder;
    return holder.value;
  }

 private:
  struct Holder {
    T value;
    ~Holder() { destroyed_.store(true, std::memory_order_release); }
  };
  // Trivially destructible, so it still answers after the holder is gone.
  static inline std::atomic<bool> destroyed_{false};
};

}  // namespace Common
