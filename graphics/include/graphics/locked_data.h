#pragma once
// What a bitmap's Lock hands out: the address of the first byte of the locked rectangle, the
// signed distance in bytes from one row to the next, and how many bytes of each row may be read
// or written from that address.

#include <cstdint>

namespace Graphics {

struct LockedData {
  std::uint8_t* data = nullptr;
  int stride = 0;
  int rowLength = 0;
};

}  // namespace Graphics
