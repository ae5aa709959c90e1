#pragma once
// The one instance of a process-wide class: made by the first Instance call from any thread and
// destroyed when the process exits. The derived class befriends Singleton<Derived> and keeps its
// constructor private.

namespace Common {

template <typename Derived>
class Singleton {
 public:
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  static Derived& Instance() {
    static Derived instance;
    return instance;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;
};

}  // namespace Common
