#include "common/installer/product_database.h"

namespace Common {

namespace {

class EmptyDatabase : public ProductDatabase {
 public:
  std::optional<std::wstring> ProductCode(std::size_t) const override { return std::nullopt; }
  std::wstring Property(const std::wstring&, const std::wstring&) const override { return {}; }
  int FeatureState(const std::wstring&, const std::wstring&) const override { return 0; }
};

}  // namespace

const ProductDatabase& SystemProducts() {
  static const EmptyDatabase none;
  return none;
}

}  // namespace Common
