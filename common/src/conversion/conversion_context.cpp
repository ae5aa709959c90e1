#include "common/conversion/conversion_context.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace Common::Conversion {

std::optional<std::array<std::uint8_t, 16>> NewRandomGuid() {
  try {
    boost::uuids::random_generator generate;
    const boost::uuids::uuid id = generate();
    std::array<std::uint8_t, 16> bytes{};
    std::copy(id.begin(), id.end(), bytes.begin());
    return bytes;
  } catch (const std::exception&) {
    // The system's entropy source failed.
    return std::nullopt;
  }
}

ConversionContext::ConversionContext(const ConversionSettings& settings, const GuidSource& guids)
    : ConversionSetts(settings) {
  NewConversionId(guids);
}

void ConversionContext::NewConversionId(const GuidSource& guids) {
  const std::optional<std::array<std::uint8_t, 16>> bytes = guids ? guids() : std::nullopt;
  if (!bytes) {
    ConversionId = FallbackConversionId;
    return;
  }
  // Registry form: the bytes in order, grouped 4-2-2-2-6, upper-case, in braces.
  std::wstring id = L"{";
  for (std::size_t i = 0; i < bytes->size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) id += L'-';
    wchar_t digits[3];
    std::swprintf(digits, 3, L"%02X", static_cast<unsigned>((*bytes)[i]));
    id += digits;
  }
  id += L'}';
  ConversionId = std::move(id);
}

}  // namespace Common::Conversion
