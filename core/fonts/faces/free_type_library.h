#pragma once
// One FreeType library instance and the lock that serialises opening and closing faces on it.
// Shared by the CFree_Type that made it and by every face it opened, so that a face stays valid
// when its CFree_Type goes first.

#include <mutex>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Core {

class FreeTypeLibrary {
 public:
  // Throws CFont_Exception when FreeType cannot start.
  FreeTypeLibrary();
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
  ~FreeTypeLibrary();

  FT_Library Handle() const { return library_; }
  // Held around FT_New_Face, FT_New_Memory_Face and FT_Done_Face, which change the library.
  std::mutex& FaceListMutex() { return faceListMutex_; }

 private:
  FT_Library library_ = nullptr;
  std::mutex faceListMutex_;
};

}  // namespace Core
