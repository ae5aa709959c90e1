/*
 * Finds and opens faces for interface text from one font table and one FreeType library, with a
 * mutex held while faces are opened.
 */
#include "core/fonts/system/interface_face_provider.h"

#include "common/text_conversion.h"
#include "platform/fontconfig_source.h"

namespace Core {

InterfaceFaceProvider::InterfaceFaceProvider(std::shared_ptr<const Platform::FontSource> source)
    : fonts_(std::move(source)) {}

InterfaceFaceProvider& InterfaceFaceProvider::Instance() {
  static InterfaceFaceProvider provider(std::make_shared<Platform::FontconfigSource>());
  return provider;
}

std::shared_ptr<FreeTypeFace> InterfaceFaceProvider::GetFace(const std::wstring& name) {
  std::lock_guard lock(mutex_);
  const SystemFontInfo* entry = fonts_.GetFonts().FindClosest(Common::WideToUtf8(name));
  return entry ? entry->Open(freeType_) : nullptr;
}

std::shared_ptr<FreeTypeFace> InterfaceFaceProvider::GetFaceOrDefault(const std::wstring& name) {
  auto face = GetFace(name);
  // GetFace takes the mutex itself, and it is not recursive, so this method must not hold it. The
  // name test avoids repeating a failed search for the default.
  return face || name == kDefaultFace ? face : GetFace(kDefaultFace);
}

std::shared_ptr<FreeTypeFace> InterfaceFaceProvider::GetFaceCovering(char32_t character, const std::wstring& family) {
  const auto found = fonts_.FindFaceCovering(character, Common::WideToUtf8(family));
  if (!found) return nullptr;
  std::lock_guard lock(mutex_);
  // One open face per file and index, however many characters it shows.
  auto& face = covering_[{found->file.string(), found->index}];
  if (!face) face = freeType_.CreateFaceFromFile(found->file.string(), found->index);
  return face;
}

}  // namespace Core
