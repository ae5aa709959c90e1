#pragma once
// An object for the properties pane's tests: its values live in the test, every setter records
// what it was handed, stores it and raises the one change signal, and GetProperties counts its
// calls and builds the set the test describes.

#include <boost/signals2/signal.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "main/controls/properties/propertiable.h"
#include "main/controls/properties/property.h"

namespace PropertyTest {

class FakeObject : public Controls::Propertiable {
 public:
  std::shared_ptr<Controls::Properties> GetProperties() override {
    ++calls;
    auto properties = std::make_shared<Controls::Properties>();
    if (build) build(*this, *properties);
    return properties;
  }

  // A property over `slot` whose setter records into `received` (may be null). `hidden` and
  // `readOnly` are read at each call.
  template <typename T>
  std::shared_ptr<Controls::Property<T>> Bind(const std::wstring& name, T& slot,
                                              std::type_identity_t<std::vector<T>>* received = nullptr,
                                              const bool* hidden = nullptr, const bool* readOnly = nullptr) {
    return std::make_shared<Controls::Property<T>>(
        name, [this](Controls::BaseProperty::Callback callback) { return changed.connect(std::move(callback)); },
        [&slot] { return slot; },
        [this, &slot, received](const T& value) {
          if (received) received->push_back(value);
          slot = value;
          changed();
        },
        [readOnly] { return readOnly && *readOnly; }, [hidden] { return hidden && *hidden; });
  }

  // Appends a group to list `number`, making the list when it is not there yet.
  static Controls::PropertyGroup& AddGroup(Controls::Properties& properties, int number, const std::wstring& name) {
    std::shared_ptr<Controls::PropertyList> list = properties.FindList(number);
    if (!list) {
      list = std::make_shared<Controls::PropertyList>();
      list->number = number;
      properties.lists.push_back(list);
    }
    list->groups.push_back(std::make_shared<Controls::PropertyGroup>());
    list->groups.back()->name = name;
    return *list->groups.back();
  }

  std::function<void(FakeObject&, Controls::Properties&)> build;
  boost::signals2::signal<void()> changed;
  int calls = 0;
};

// English texts of the keys the rows look up.
inline std::wstring Text(const std::wstring& key) {
  if (key == L"IDS_YES") return L"Yes";
  if (key == L"IDS_NO") return L"No";
  if (key == L"IDS_PROPERTIES_PANE_AUTO") return L"Auto";
  if (key == L"IDS_FROM_FILE") return L"From file";
  return std::wstring();
}

}  // namespace PropertyTest
