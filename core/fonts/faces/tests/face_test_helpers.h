#pragma once
// Font files of the face tests: the installed DejaVu and URW fonts and the committed collection.

#include <filesystem>
#include <string>

namespace FaceTest {

inline const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::string kNimbusRomanType1 = "/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.t1";
inline const std::string kNimbusRomanAfm = "/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.afm";
inline const std::string kNimbusSansCff = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
inline const std::string kSymbolType1 = "/usr/share/fonts/type1/urw-base35/StandardSymbolsPS.t1";
inline const std::string kTwoFaces = std::string(KELO_SOURCE_DIR) + "/core/fonts/faces/tests/data/two_faces.ttc";

inline bool Installed(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace FaceTest

#define KELO_REQUIRE_FONT(path) \
  if (!FaceTest::Installed(path)) GTEST_SKIP() << (path) << " is not installed"
