#pragma once
// Helpers shared by the settings nodes and the plain registry routines.

#include <cstdint>

#include "common/win_ex.h"
#include "platform/registry.h"

// Raises Common::WinEx at the calling line when a registry call fails.
#define KELO_CHECK_REGISTRY(call)                                  \
  do {                                                             \
    if (const ::Platform::ErrorCode keloCode = (call); keloCode) { \
      KELO_THROW_WIN32(keloCode);                                  \
    }                                                              \
  } while (false)

namespace Common::Settings::Detail {

// The number of a Dword value; shorter data are zero-extended, longer data raise code 234.
std::uint32_t DwordOf(const Platform::Registry::Value& value);

}  // namespace Common::Settings::Detail
