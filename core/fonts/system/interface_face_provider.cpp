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
  return face || name == kDefaultFace ? face : GetFace(kDefaultFace);
}

}  // namespace Core
