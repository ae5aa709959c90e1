#pragma once
// One published setting of an object: its shown name, how to watch it, and whether its row is
// read-only or hidden. The value itself lives in Property<T>. A property must not outlive its
// owner: the functions usually call into it.

#include <boost/signals2/connection.hpp>

#include <functional>
#include <string>

#include "main/controls/properties/property_type.h"

namespace Controls {

class BaseProperty {
 public:
  using Callback = std::function<void()>;
  using ConnectFunction = std::function<boost::signals2::connection(Callback)>;
  using Predicate = std::function<bool()>;

  BaseProperty(std::wstring name, ConnectFunction connect, Predicate isReadOnly, Predicate isHidden)
      : name(std::move(name)),
        connect(std::move(connect)),
        isReadOnly(std::move(isReadOnly)),
        isHidden(std::move(isHidden)) {}
  virtual ~BaseProperty() = default;
  BaseProperty(const BaseProperty&) = delete;
  BaseProperty& operator=(const BaseProperty&) = delete;

  virtual PropertyType GetType() const = 0;

  // Subscribes `callback` to the owner's change notification of this property.
  boost::signals2::connection Connect(Callback callback) const { return connect(std::move(callback)); }

  // Already translated.
  const std::wstring name;
  const ConnectFunction connect;
  const Predicate isReadOnly;
  const Predicate isHidden;
};

}  // namespace Controls
