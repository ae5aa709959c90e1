#pragma once
// The stored form of a client's settings: a Boost binary archive (standard header) of the
// record's five fields in order, the application name as the archive writes a wide string.

#include <cstddef>
#include <string>
#include <string_view>

#include "common/conversion/client_settings.h"

namespace Recaster {

// Stored values past this size are not ours: a load refuses them, a save does not write them.
inline constexpr std::size_t kMaxStoredSettings = 64 * 1024;

std::string ToBinaryArchive(const Common::Conversion::ClientSettings& record);
// False, and `record` untouched, for a value that is not such an archive (damaged, cut short,
// with trailing bytes, or larger than kMaxStoredSettings).
bool FromBinaryArchive(std::string_view bytes, Common::Conversion::ClientSettings& record);

}  // namespace Recaster
