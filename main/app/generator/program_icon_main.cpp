// Writes the program's icon (its logo from the command images) as a PNG file of the given size,
// for the desktop's icon theme: program_icon <size> <output.png>.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/text_conversion.h"
#include "graphics/bitmap.h"
#include "graphics/smart_bitmap.h"
#include "main/ribbon/bar/command_icons.h"
#include "platform/wide_path.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: program_icon <size> <output.png>\n");
    return 2;
  }
  constexpr int kProgramLogo = 2200;
  const int size = std::atoi(argv[1]);
  Graphics::SmartBitmap picture;
  if (size <= 0 || !Ribbon::CommandIcons::Load(kProgramLogo, size, picture) || !picture.GetBitmap()) {
    std::fprintf(stderr, "program_icon: no logo at %s pixels\n", argv[1]);
    return 1;
  }
  try {
    picture.GetBitmap()->SaveToFile(Platform::FromPath(std::filesystem::path(argv[2])), L"png");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "program_icon: %s\n", error.what());
    return 1;
  }
  return 0;
}
