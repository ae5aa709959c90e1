#pragma once
// Shared objects of the library are created with `new` so that the library's own allocation
// operators serve them (std::make_shared would bypass them).

#include <memory>
#include <utility>

namespace Graphics {

template <typename T, typename... Args>
std::shared_ptr<T> NewShared(Args&&... args) {
  return std::shared_ptr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace Graphics
