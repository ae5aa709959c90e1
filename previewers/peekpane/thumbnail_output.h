#pragma once
// Writes a drawn thumbnail as a PNG file at the path the thumbnail service names. The file is
// complete or absent: the picture is written under a new name in the same folder (through the
// atomic-write helper) and then renamed over the path, so a symbolic link standing there is
// replaced, never followed into a file elsewhere. On failure nothing is left behind.

#include <filesystem>
#include <string>

namespace Graphics {
class Bitmap;
}

namespace Peekpane {

// "" on success, else what went wrong.
std::string WriteThumbnail(const Graphics::Bitmap& picture, const std::filesystem::path& output);

}  // namespace Peekpane
