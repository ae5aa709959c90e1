#pragma once
// Where the data of an inline image end, as its dictionary tells: the entries from "BI" to "ID"
// are followed token by token (either lexer's tokens), and the width, height, components and bits
// of an unfiltered image give its length, an ASCII85 or ASCIIHex first filter its end marker.

#include <cstdint>
#include <string>

#include "core/parsers/content_lexing.h"

namespace Core {

class InlineImageShape {
 public:
  // Each token in order, as [start, stop] inclusive (a name without its "/").
  void Observe(std::uint32_t type, const unsigned char* start, const unsigned char* stop);
  // For the data after "ID" of the image being read; unknown outside one.
  ContentLexing::InlineDataEnd End() const;

 private:
  bool open_ = false;
  std::string key_;  // the key whose value comes next; empty between entries
  int depth_ = 0;  // arrays open in the value
  bool firstInArray_ = false;
  std::int64_t width_ = -1, height_ = -1, bits_ = -1, components_ = -1;
  bool mask_ = false;
  bool filtered_ = false;
  std::string filter_;  // the first filter's name
};

}  // namespace Core
