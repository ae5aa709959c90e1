#pragma once
// A stream facet that writes each wide character as its two low bytes, low byte first (UTF-16
// little-endian without a byte-order mark), and reads them back the same way.

#include <cwchar>
#include <locale>

namespace Common {

class NullUCS2Facet : public std::codecvt<wchar_t, char, std::mbstate_t> {
 public:
  explicit NullUCS2Facet(std::size_t references = 0) : std::codecvt<wchar_t, char, std::mbstate_t>(references) {}

 protected:
  bool do_always_noconv() const noexcept override { return false; }
  int do_encoding() const noexcept override { return 2; }
  int do_max_length() const noexcept override { return 2; }
  result do_out(state_type& state, const wchar_t* from, const wchar_t* fromEnd, const wchar_t*& fromNext, char* to,
                char* toEnd, char*& toNext) const override;
  result do_in(state_type& state, const char* from, const char* fromEnd, const char*& fromNext, wchar_t* to,
               wchar_t* toEnd, wchar_t*& toNext) const override;
  result do_unshift(state_type&, char* to, char*, char*& toNext) const override {
    toNext = to;
    return noconv;
  }
  int do_length(state_type&, const char* from, const char* fromEnd, std::size_t maximum) const override;
};

}  // namespace Common
