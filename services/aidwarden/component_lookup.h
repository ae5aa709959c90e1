#pragma once
// The two questions the previewer switch asks of the installer: is a component installed at all,
// and where did the product of a given name put it. Both enumerate from the first entry on every
// call and never raise.

#include <cstddef>
#include <filesystem>
#include <string>

#include "common/installer/product_database.h"
#include "services/aidwarden/component_database.h"

namespace Aidwarden {

// The installer's path buffer, its terminating zero included.
inline constexpr std::size_t kComponentPathCapacity = 256;

// True when a component id equals the upper-case form of `componentId`.
bool IsComponentInstalled(const std::wstring& componentId, const ComponentDatabase& components);

// The component's path in the first product whose "ProductName" equals `productName` exactly;
// empty when no product matches, the component has no path or the path does not fit the buffer.
std::filesystem::path GetProductComponentPath(const std::wstring& productName, const std::wstring& componentId,
                                              const Common::ProductDatabase& products,
                                              const ComponentDatabase& components);

}  // namespace Aidwarden
