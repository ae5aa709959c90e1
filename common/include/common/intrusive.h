#pragma once
// Reference counting inside the object, for interfaces that cross a module boundary: the module
// that created an object also deletes it, through its own Release.

#include <atomic>
#include <cstdint>

namespace Common {

class IIntrusive {
 public:
  virtual void AddRef() = 0;
  // Deletes the object when the last reference goes.
  virtual void Release() = 0;

 protected:
  virtual ~IIntrusive() = default;
};

// The class actually created: `Base` with the count. The count starts at 0; the first smart
// pointer takes the first reference.
template <typename Base>
class DerivedIntrusive final : public Base {
 public:
  using Base::Base;

  void AddRef() override { count_.fetch_add(1, std::memory_order_relaxed); }
  void Release() override {
    // acq_rel: every use by other holders happens before the deletion.
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

 private:
  std::atomic<std::int32_t> count_{0};
};

// The hooks of boost::intrusive_ptr.
inline void intrusive_ptr_add_ref(IIntrusive* object) { object->AddRef(); }
inline void intrusive_ptr_release(IIntrusive* object) { object->Release(); }

}  // namespace Common
