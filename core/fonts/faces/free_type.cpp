/*
 * Opens font programs in two stages. A FreeType call made under the library's face lock yields a
 * raw face, and a common last step wraps it, rejects unsupported formats, sets the size and reads
 * the names. Unusable input gives a null pointer. The in-memory overloads end in the one that
 * takes shared bytes.
 */
#include "core/fonts/faces/free_type.h"

#include <limits>

#include "core/fonts/faces/free_type_library.h"

namespace Core {

CFree_Type::CFree_Type() = default;

CFree_Type::~CFree_Type() = default;

FreeTypeLibrary& CFree_Type::Library() {
  std::lock_guard lock(startMutex_);
  // If the constructor throws, `library_` stays empty and the next call tries again.
  if (!library_) library_ = std::make_shared<FreeTypeLibrary>();
  return *library_;
}

std::shared_ptr<FreeTypeFace> CFree_Type::CreateFaceFromFile(const std::string& path, long faceIndex) {
  if (faceIndex < 0) return nullptr;  // a negative index only asks FreeType for a face count
  FT_Face face = nullptr;
  {
    FreeTypeLibrary& library = Library();
    // The inner block releases this lock before `Finish`, which may close the face again and needs
    // the library's lock for that.
    std::lock_guard lock(library.FaceListMutex());
    if (FT_New_Face(library.Handle(), path.c_str(), faceIndex, &face) != 0) return nullptr;
  }
  return Finish(face, nullptr, path);
}

std::shared_ptr<FreeTypeFace> CFree_Type::CreateFaceFromMemory(std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
  // The size is passed on as an `FT_Long`, which is 32 bits wide on some platforms, so a larger
  // buffer is refused before the cast.
  if (!bytes || bytes->empty() || bytes->size() > std::size_t(std::numeric_limits<FT_Long>::max())) return nullptr;
  FT_Face face = nullptr;
  {
    FreeTypeLibrary& library = Library();
    std::lock_guard lock(library.FaceListMutex());
    if (FT_New_Memory_Face(library.Handle(), bytes->data(), FT_Long(bytes->size()), 0, &face) != 0) return nullptr;
  }
  // FreeType reads from this memory for as long as the face is open. Moving the pointer leaves the
  // bytes at the same address.
  return Finish(face, std::move(bytes), {});
}

std::shared_ptr<FreeTypeFace> CFree_Type::CreateFaceFromMemory(const std::string& bytes) {
  return CreateFaceFromMemory(bytes.data(), bytes.size());
}

std::shared_ptr<FreeTypeFace> CFree_Type::CreateFaceFromMemory(const void* data, std::size_t size) {
  if (!data || size == 0) return nullptr;
  const auto* begin = static_cast<const std::uint8_t*>(data);
  return CreateFaceFromMemory(std::make_shared<const std::vector<std::uint8_t>>(begin, begin + size));
}

std::shared_ptr<FreeTypeFace> CFree_Type::Finish(FT_Face face, std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                 std::string path) {
  // The face object closes the FreeType face under the library's lock whatever happens next.
  std::shared_ptr<FreeTypeFace> result(new FreeTypeFace(library_, face, std::move(bytes), std::move(path)));
  // Returning here drops `result`, which closes the face.
  if (!IsSupportedFaceFormat(face)) return nullptr;
  // Sizes are in 1/64 point, and at 72 dpi a point is a pixel, so one em measures 1000 units of
  // 1/64 pixel.
  FT_Set_Char_Size(face, 1000, 1000, 72, 72);
  result->ReadNames();
  return result;
}

}  // namespace Core
