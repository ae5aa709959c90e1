#pragma once
// A compiled pattern of web or e-mail addresses (see link_patterns.h), shared by all its copies.
// Searches try only the places where an address can begin, and read no further than the longest
// address from each, so that a search takes time in proportion to the text it passes over.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace Common {

class LinkPattern {
 public:
  struct Compiled;
  struct Found {
    std::size_t position;
    std::size_t length;
    bool operator==(const Found&) const = default;
  };

  // The longest address, in characters. A longer text is no address as a whole, and a search
  // finds the longest address within this many characters of where one begins.
  static constexpr std::size_t kLongestAddress = 65536;

  explicit LinkPattern(std::shared_ptr<const Compiled> compiled) : compiled_(std::move(compiled)) {}

  // Whether the whole text is one address.
  bool Matches(std::wstring_view text) const;
  // The leftmost address that starts at `from` or later; at one place a web address is preferred
  // to an e-mail address. Nothing when there is none.
  std::optional<Found> Search(std::wstring_view text, std::size_t from = 0) const;

 private:
  std::shared_ptr<const Compiled> compiled_;
};

}  // namespace Common
