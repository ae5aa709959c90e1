#pragma once
// One conversion job as a client hands it to the conversion service. Its identifier names the two
// events that report the job's end (event_names.h).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/conversion/conversion_settings.h"
#include "common/conversion/session_id_context.h"

namespace Common::Conversion {

// Sixteen fresh random bytes for an identifier, or nothing when none can be had.
using GuidSource = std::function<std::optional<std::array<std::uint8_t, 16>>()>;

// The system's random GUIDs.
std::optional<std::array<std::uint8_t, 16>> NewRandomGuid();

// The identifier of a job whose GUID could not be made; such jobs share their events.
inline constexpr wchar_t FallbackConversionId[] = L"ConversionId";

class ConversionContext {
 public:
  // An empty job of the current session; used as the target of a read.
  ConversionContext() = default;
  // A job with a copy of `settings`, the current session, a new identifier, no response wanted
  // and no PostScript file yet.
  explicit ConversionContext(const ConversionSettings& settings, const GuidSource& guids = NewRandomGuid);

  // A new identifier: the GUID in registry form ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}",
  // upper case), or FallbackConversionId when the source has none.
  void NewConversionId(const GuidSource& guids = NewRandomGuid);

  // Element names: ConversionSetts, SessionIdContext, ConversionId, NeedResponse, PsFile.
  ConversionSettings ConversionSetts;
  SessionIdContext Session;
  std::wstring ConversionId;
  bool NeedResponse = false;
  std::wstring PsFile;
};

}  // namespace Common::Conversion
