#include "panekit/common/null_ucs2_facet.h"

#include <algorithm>

namespace Common {

// wchar_t is four bytes here, so the stream must convert: each character becomes two bytes, and
// only as many as the destination holds are consumed.
NullUCS2Facet::result NullUCS2Facet::do_out(state_type&, const wchar_t* from, const wchar_t* fromEnd,
                                            const wchar_t*& fromNext, char* to, char* toEnd, char*& toNext) const {
  while (from != fromEnd && toEnd - to >= 2) {
    const auto unit = static_cast<unsigned long>(*from++);
    *to++ = static_cast<char>(unit & 0xFF);
    *to++ = static_cast<char>((unit >> 8) & 0xFF);
  }
  fromNext = from;
  toNext = to;
  return from == fromEnd ? ok : partial;
}

NullUCS2Facet::result NullUCS2Facet::do_in(state_type&, const char* from, const char* fromEnd, const char*& fromNext,
                                           wchar_t* to, wchar_t* toEnd, wchar_t*& toNext) const {
  while (fromEnd - from >= 2 && to != toEnd) {
    const auto low = static_cast<unsigned char>(from[0]);
    const auto high = static_cast<unsigned char>(from[1]);
    *to++ = static_cast<wchar_t>(low | (high << 8));
    from += 2;
  }
  fromNext = from;
  toNext = to;
  return from == fromEnd ? ok : partial;
}

int NullUCS2Facet::do_length(state_type&, const char* from, const char* fromEnd, std::size_t maximum) const {
  // The bytes that `maximum` characters take.
  return static_cast<int>(
      std::min<std::size_t>(maximum * 2, static_cast<std::size_t>(fromEnd - from) & ~std::size_t{1}));
}

}  // namespace Common
