#pragma once
// A four-part version number packed into 64 bits (16 bits each, Major highest), so that ordering
// the packed values orders the versions.

#include <cstdint>
#include <string>

namespace Common {

class Version {
 public:
  Version() = default;
  Version(unsigned short major, unsigned short minor, unsigned short build1, unsigned short build2);
  explicit Version(std::uint64_t value) : value_(value) {}
  // Parsed as four numbers between single separators; parts not read stay 0 (see Parse).
  explicit Version(std::string text);
  explicit Version(std::wstring text);

  unsigned short Major() const { return Part(48); }
  unsigned short Minor() const { return Part(32); }
  unsigned short Build1() const { return Part(16); }
  unsigned short Build2() const { return Part(0); }
  void Major(unsigned short value) { SetPart(48, value); }
  void Minor(unsigned short value) { SetPart(32, value); }
  void Build1(unsigned short value) { SetPart(16, value); }
  void Build2(unsigned short value) { SetPart(0, value); }

  operator std::uint64_t() const { return value_; }
  bool operator<(const Version& other) const { return value_ < other.value_; }

  // "5.0.12.7". The names are spelled as the interface has them.
  std::string GetSimlpeA() const;
  std::wstring GetSimlpeW() const;
  explicit operator std::string() const { return GetSimlpeA(); }
  explicit operator std::wstring() const { return GetSimlpeW(); }

 private:
  unsigned short Part(int shift) const { return static_cast<unsigned short>((value_ >> shift) & 0xFFFF); }
  void SetPart(int shift, unsigned short value);

  std::uint64_t value_ = 0;
};

}  // namespace Common
