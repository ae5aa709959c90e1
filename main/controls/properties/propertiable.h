#pragma once
// What an object shown in the properties pane publishes: lists of groups of properties. List 0
// holds the object's settings, list 1 the event groups of form fields. Each call of
// GetProperties builds a new set with freshly translated captions; the caller owns it.

#include <memory>
#include <string>
#include <vector>

#include "main/controls/properties/base_property.h"

namespace Controls {

struct PropertyGroup {
  std::wstring name;
  std::vector<std::shared_ptr<BaseProperty>> properties;

  void AddProperty(std::shared_ptr<BaseProperty> property) { properties.push_back(std::move(property)); }
};

struct PropertyList {
  static constexpr int kProperties = 0, kEvents = 1;

  int number = kProperties;
  std::vector<std::shared_ptr<PropertyGroup>> groups;

  // The first group named exactly `name`; null when none is.
  std::shared_ptr<PropertyGroup> FindGroup(const std::wstring& name) const {
    for (const auto& group : groups)
      if (group && group->name == name) return group;
    return nullptr;
  }
};

struct Properties {
  std::vector<std::shared_ptr<PropertyList>> lists;

  // The first list numbered `number`; null when none is.
  std::shared_ptr<PropertyList> FindList(int number) const {
    for (const auto& list : lists)
      if (list && list->number == number) return list;
    return nullptr;
  }
  std::shared_ptr<PropertyList> GetList(int number) const { return FindList(number); }
};

class Propertiable {
 public:
  virtual ~Propertiable() = default;
  virtual std::shared_ptr<Properties> GetProperties() = 0;
};

}  // namespace Controls
