#pragma once
// A font program that text drawn as glyphs refers to: the program's bytes (or the file that
// holds it) and the face's index there. A back end that keeps text as text opens the program
// itself, once per output document, so that every drawing with the font shares one embedded copy.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Graphics {

class GlyphFont {
 public:
  GlyphFont(std::shared_ptr<const std::vector<std::uint8_t>> bytes, long faceIndex)
      : bytes_(std::move(bytes)), faceIndex_(faceIndex) {}
  GlyphFont(std::string path, long faceIndex) : path_(std::move(path)), faceIndex_(faceIndex) {}

  // Empty when the program is in a file.
  const std::shared_ptr<const std::vector<std::uint8_t>>& GetBytes() const { return bytes_; }
  // Empty when the program is in memory.
  const std::string& GetPath() const { return path_; }
  long GetFaceIndex() const { return faceIndex_; }

 private:
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  std::string path_;
  long faceIndex_ = 0;
};

}  // namespace Graphics
