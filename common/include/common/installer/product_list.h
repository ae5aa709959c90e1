#pragma once
// A product database held in memory, in the order the products were added.

#include <map>
#include <string>
#include <vector>

#include "common/installer/product_database.h"

namespace Common {

class ProductList : public ProductDatabase {
 public:
  struct Product {
    std::wstring code;
    std::map<std::wstring, std::wstring> properties;
    std::map<std::wstring, int> features;
  };

  ProductList() = default;
  explicit ProductList(std::vector<Product> products) : products_(std::move(products)) {}

  void Add(Product product) { products_.push_back(std::move(product)); }

  std::optional<std::wstring> ProductCode(std::size_t index) const override;
  std::wstring Property(const std::wstring& productCode, const std::wstring& name) const override;
  int FeatureState(const std::wstring& productCode, const std::wstring& feature) const override;

 private:
  const Product* Find(const std::wstring& productCode) const;

  std::vector<Product> products_;
};

}  // namespace Common
