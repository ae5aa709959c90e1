#pragma once
// A FreeType library instance, which opens font programs as faces. Opening and closing faces of
// one library are serialised by that library's own lock; faces of different libraries never wait
// for each other. FreeType starts when the first face is opened: starting it builds every font
// driver, which a page without embedded or substituted fonts never uses.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/fonts/faces/free_type_face.h"

namespace Core {

class FreeTypeLibrary;

class CFree_Type {
 public:
  CFree_Type();
  CFree_Type(const CFree_Type&) = delete;
  CFree_Type& operator=(const CFree_Type&) = delete;
  ~CFree_Type();

  // Each of these throws CFont_Exception (code 72, "FreeType failed initialization") when FreeType
  // cannot start.
  // A face of a font file (`faceIndex` picks one of a collection); empty when the file cannot be
  // opened or holds no TrueType, Type 1 or CFF program.
  std::shared_ptr<FreeTypeFace> CreateFaceFromFile(const std::string& path, long faceIndex = 0);
  // A face of font-program bytes (face 0). The face keeps its own reference to the bytes, so the
  // caller's copy may go away.
  std::shared_ptr<FreeTypeFace> CreateFaceFromMemory(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
  std::shared_ptr<FreeTypeFace> CreateFaceFromMemory(const std::string& bytes);
  std::shared_ptr<FreeTypeFace> CreateFaceFromMemory(const void* data, std::size_t size);

 private:
  std::shared_ptr<FreeTypeFace> Finish(FT_Face face, std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                       std::string path);
  // The library, started on the first call; a failed start is tried again on the next.
  FreeTypeLibrary& Library();

  std::mutex startMutex_;
  std::shared_ptr<FreeTypeLibrary> library_;
};

}  // namespace Core
