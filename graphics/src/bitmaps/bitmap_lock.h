#pragma once
// Holds a back-end bitmap's lock for a scope, so that the bitmap is unlocked also when a copy
// raises.

#include "graphics/bitmap_base.h"

namespace Graphics {

class BitmapLock {
 public:
  BitmapLock(BitmapBase& bitmap, const Rect<int>* rect, LockMode::Enum mode)
      : bitmap_(bitmap), data_(bitmap.Lock(rect, mode)) {}
  ~BitmapLock() { bitmap_.Unlock(); }
  BitmapLock(const BitmapLock&) = delete;
  BitmapLock& operator=(const BitmapLock&) = delete;

  const LockedData& Data() const { return data_; }

 private:
  BitmapBase& bitmap_;
  LockedData data_;
};

}  // namespace Graphics
