// Which digital-ID paths keep their name and which gain ".pfx".

#include "main/controls/properties/digital_id_extension.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text_conversion.h"

namespace digital_id_extension_test {
namespace {

TEST(DigitalIdExtensionTest, OnlyAnExactExtensionIsKept) {
  struct Case {
    const wchar_t* path;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"/home/ana/id.pfx", L"/home/ana/id.pfx"},
      {L"/home/ana/id.p12", L"/home/ana/id.p12"},
      {L"/home/ana/id", L"/home/ana/id.pfx"},
      {L"/home/ana/id.PFX", L"/home/ana/id.PFX.pfx"},
      {L"/home/ana/id.P12", L"/home/ana/id.P12.pfx"},
      {L"/home/ana/id.pfx.bak", L"/home/ana/id.pfx.bak.pfx"},
      // A dot in a folder is no extension of the file.
      {L"/home/ana.pfx/id", L"/home/ana.pfx/id.pfx"},
      {L"C:\\keys.p12\\id", L"C:\\keys.p12\\id.pfx"},
      {L"", L".pfx"},
  };
  for (const Case& c : cases) {
    std::wstring path = c.path;
    Controls::EnsureDigitalIdExtension(path);
    EXPECT_EQ(path, c.expected) << Common::WideToUtf8(c.path);
  }
}

}  // namespace
}  // namespace digital_id_extension_test
