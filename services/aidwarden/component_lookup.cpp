#include "services/aidwarden/component_lookup.h"

#include <cwctype>

#include "common/text_conversion.h"
#include "platform/wide_path.h"

namespace Aidwarden {

bool IsComponentInstalled(const std::wstring& componentId, const ComponentDatabase& components) {
  std::wstring upper = componentId;
  for (auto& c : upper) c = static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c)));
  for (std::size_t index = 0;; ++index) {
    const auto id = components.ComponentId(index);
    if (!id) return false;
    if (*id == upper) return true;
  }
}

std::filesystem::path GetProductComponentPath(const std::wstring& productName, const std::wstring& componentId,
                                              const Common::ProductDatabase& products,
                                              const ComponentDatabase& components) {
  for (std::size_t index = 0;; ++index) {
    const auto code = products.ProductCode(index);
    if (!code) return {};
    if (products.Property(*code, L"ProductName") != productName) continue;
    std::wstring text = components.ComponentPath(*code, componentId);
    // A path cut to the buffer would name another file: it is refused whole.
    if (text.size() >= kComponentPathCapacity) return {};
    if (text.starts_with(L"//:")) text.erase(0, 3);
    for (auto& c : text) {
      if (c == L'\\') c = L'/';
    }
    return Platform::ToPath(text);
  }
}

}  // namespace Aidwarden
