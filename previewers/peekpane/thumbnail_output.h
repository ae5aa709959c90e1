#pragma once
// Writes a drawn thumbnail as a PNG file at the path the thumbnail service names. The picture is
// first written whole under a new name in the same folder (through the atomic-write helper), then:
//  - where the service made the output file itself (a regular file), its bytes are copied into
//    that file: services read the picture through the file they created, so it must be the same
//    file. A copy that fails leaves it empty, never a partial picture;
//  - otherwise the new file is renamed to the path, so a symbolic link standing there is replaced,
//    never followed into a file elsewhere.
// On failure no temporary file is left behind.

#include <filesystem>
#include <string>

namespace Graphics {
class Bitmap;
}

namespace Peekpane {

// "" on success, else what went wrong.
std::string WriteThumbnail(const Graphics::Bitmap& picture, const std::filesystem::path& output);

}  // namespace Peekpane
