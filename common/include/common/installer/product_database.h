#pragma once
// What the installer's product database answers: the installed products by index, a product's
// properties and the install state of a feature inside it. The product and Office queries walk
// one of these; tests give them a list of their own.

#include <cstddef>
#include <optional>
#include <string>

namespace Common {

class ProductDatabase {
 public:
  // Feature states that count as installed.
  static constexpr int FeatureLocal = 3;
  static constexpr int FeatureSource = 4;

  virtual ~ProductDatabase() = default;

  // The product code at `index` (a braced GUID), nothing past the last product.
  virtual std::optional<std::wstring> ProductCode(std::size_t index) const = 0;
  // A property of a product; empty when it has none.
  virtual std::wstring Property(const std::wstring& productCode, const std::wstring& name) const = 0;
  // The install state of a feature of a product; 0 when the product has no such feature.
  virtual int FeatureState(const std::wstring& productCode, const std::wstring& feature) const = 0;
};

// The machine's own database: on Linux the office suite's installed modules (office_suite_products.h).
const ProductDatabase& SystemProducts();

}  // namespace Common
