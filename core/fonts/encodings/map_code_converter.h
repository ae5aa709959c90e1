#pragma once
// The converter of a legacy character map, over one encoding table of the process-wide store. A
// code that the table lacks passes through as its low 16 bits.

#include "core/fonts/encodings/character_encodings.h"
#include "core/fonts/encodings/code_converter.h"

namespace Core {

class MapCodeConverter final : public CodeConverter {
 public:
  // The table belongs to the store, which the converter keeps alive.
  MapCodeConverter(std::shared_ptr<CharacterEncodings> store, const CharacterEncodings::EncodingTable& table)
      : store_(std::move(store)), table_(table) {}

  std::uint16_t Convert(std::uint32_t code) const override {
    auto found = table_.find(code);
    return found == table_.end() ? static_cast<std::uint16_t>(code) : found->second;
  }

 private:
  std::shared_ptr<CharacterEncodings> store_;
  const CharacterEncodings::EncodingTable& table_;
};

}  // namespace Core
