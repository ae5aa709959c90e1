#include "stored_value.h"

namespace Common::Settings::Detail {

std::uint32_t DwordOf(const Platform::Registry::Value& value) {
  // Four bytes are the only size we write; others come from outside and must not read past
  // the data nor leave bits unset.
  if (value.data.size() > 4) KELO_THROW_WIN32(Platform::Error::MoreData);
  std::uint32_t number = 0;
  for (std::size_t i = 0; i < value.data.size(); ++i) {
    number |= static_cast<std::uint32_t>(static_cast<unsigned char>(value.data[i])) << (8 * i);
  }
  return number;
}

}  // namespace Common::Settings::Detail
