#pragma once
// Where a signature placeholder was last written: the output offset of its "<" or "[".
// Shared between a placeholder and its clones so the signing code can patch the file later.

#include <cstdint>

namespace Core {

struct SignaturePosition {
  std::uint64_t offset = 0;
};

}  // namespace Core
