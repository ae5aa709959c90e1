#pragma once
// Faces for the program's own interface text (rulers, panes): its own FreeType library and its
// own table of installed fonts, so that interface drawing never waits on a document's fonts.
// A name finds the closest installed face, which is opened at its own index in its file.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "core/fonts/faces/free_type.h"
#include "core/fonts/system/system_font_table.h"

namespace Platform {
class FontSource;
}

namespace Core {

class InterfaceFaceProvider {
 public:
  explicit InterfaceFaceProvider(std::shared_ptr<const Platform::FontSource> source);
  InterfaceFaceProvider(const InterfaceFaceProvider&) = delete;
  InterfaceFaceProvider& operator=(const InterfaceFaceProvider&) = delete;

  // The provider over the machine's fonts, made on the first call.
  static InterfaceFaceProvider& Instance();

  // The program's own interface face, which the package depends on.
  static constexpr const wchar_t* kDefaultFace = L"DejaVu Sans";

  // The face whose name is closest to `name`; empty when no installed name is close enough or the
  // file does not open.
  std::shared_ptr<FreeTypeFace> GetFace(const std::wstring& name);
  // The same, or the default face where nothing is close to `name` (the interface asks for faces
  // such as "Tahoma" that a Linux desktop rarely has), so that interface text always shows.
  std::shared_ptr<FreeTypeFace> GetFaceOrDefault(const std::wstring& name);
  // An installed face that has a glyph for the character, fontconfig's choice near `family`, for
  // the characters an interface face lacks (CJK names in a Latin face); empty when none has one.
  std::shared_ptr<FreeTypeFace> GetFaceCovering(char32_t character, const std::wstring& family);

 private:
  std::mutex mutex_;
  CFree_Type freeType_;
  SystemFontTable fonts_;
  std::map<std::pair<std::string, int>, std::shared_ptr<FreeTypeFace>> covering_;
};

}  // namespace Core
