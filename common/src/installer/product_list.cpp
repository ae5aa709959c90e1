#include "common/installer/product_list.h"

namespace Common {

std::optional<std::wstring> ProductList::ProductCode(std::size_t index) const {
  if (index >= products_.size()) return std::nullopt;
  return products_[index].code;
}

const ProductList::Product* ProductList::Find(const std::wstring& productCode) const {
  for (const Product& product : products_)
    if (product.code == productCode) return &product;
  return nullptr;
}

std::wstring ProductList::Property(const std::wstring& productCode, const std::wstring& name) const {
  const Product* product = Find(productCode);
  if (!product) return {};
  auto it = product->properties.find(name);
  return it == product->properties.end() ? std::wstring() : it->second;
}

int ProductList::FeatureState(const std::wstring& productCode, const std::wstring& feature) const {
  const Product* product = Find(productCode);
  if (!product) return 0;
  auto it = product->features.find(feature);
  return it == product->features.end() ? 0 : it->second;
}

}  // namespace Common
