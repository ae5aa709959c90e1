#pragma once
// A property of value type T: the getter reads the owner's current value, the setter writes a new
// one (the owner then raises its change notification). Every function must be set; calling an
// empty one throws std::bad_function_call.

#include <boost/signals2/connection.hpp>

#include <memory>

#include "main/controls/properties/base_property.h"
#include "main/controls/properties/property_values.h"

namespace Core {
class BorderStyle;
class SignatureCertificate;
}  // namespace Core

// The kind code of each value type.
namespace Controls {

template <typename T>
struct PropertyKind;
template <>
struct PropertyKind<int> {
  static constexpr PropertyType value = PropertyType::Int;
};
template <>
struct PropertyKind<bool> {
  static constexpr PropertyType value = PropertyType::Bool;
};
// A colour 0x00BBGGRR.
template <>
struct PropertyKind<unsigned long> {
  static constexpr PropertyType value = PropertyType::Color;
};
template <>
struct PropertyKind<std::wstring> {
  static constexpr PropertyType value = PropertyType::String;
};
template <>
struct PropertyKind<EnumList> {
  static constexpr PropertyType value = PropertyType::EnumList;
};
template <>
struct PropertyKind<StringList> {
  static constexpr PropertyType value = PropertyType::StringList;
};
template <>
struct PropertyKind<StringPairList> {
  static constexpr PropertyType value = PropertyType::StringPairList;
};
template <>
struct PropertyKind<std::shared_ptr<Core::SignatureCertificate>> {
  static constexpr PropertyType value = PropertyType::Certificate;
};
template <>
struct PropertyKind<Password> {
  static constexpr PropertyType value = PropertyType::Password;
};
template <>
struct PropertyKind<FileDialog> {
  static constexpr PropertyType value = PropertyType::FileDialog;
};
template <>
struct PropertyKind<FontList> {
  static constexpr PropertyType value = PropertyType::FontList;
};
template <>
struct PropertyKind<IconDialog> {
  static constexpr PropertyType value = PropertyType::IconDialog;
};
template <>
struct PropertyKind<float> {
  static constexpr PropertyType value = PropertyType::Float;
};
template <>
struct PropertyKind<EventDialog> {
  static constexpr PropertyType value = PropertyType::EventDialog;
};
template <>
struct PropertyKind<DateTime> {
  static constexpr PropertyType value = PropertyType::DateTime;
};
template <>
struct PropertyKind<StampSubtype> {
  static constexpr PropertyType value = PropertyType::StampSubtype;
};
template <>
struct PropertyKind<std::shared_ptr<Core::BorderStyle>> {
  static constexpr PropertyType value = PropertyType::BorderStyle;
};
template <>
struct PropertyKind<NumberWithAuto> {
  static constexpr PropertyType value = PropertyType::NumberWithAuto;
};

template <typename T>
class Property : public BaseProperty {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  Property(std::wstring name, ConnectFunction connect, Getter getter, Setter setter, Predicate isReadOnly,
           Predicate isHidden)
      : BaseProperty(std::move(name), std::move(connect), std::move(isReadOnly), std::move(isHidden)),
        getter(std::move(getter)),
        setter(std::move(setter)) {}

  PropertyType GetType() const override { return PropertyKind<T>::value; }
  T Get() const { return getter(); }
  void Set(const T& value) const { setter(value); }

  const Getter getter;
  const Setter setter;
};

// A property whose row is never read-only or hidden.
template <typename T>
std::shared_ptr<Property<T>> MakeProperty(std::wstring name, BaseProperty::ConnectFunction connect,
                                          typename Property<T>::Getter getter, typename Property<T>::Setter setter) {
  return std::make_shared<Property<T>>(
      std::move(name), std::move(connect), std::move(getter), std::move(setter), [] { return false; },
      [] { return false; });
}

// A property whose row is hidden while `isHidden` says so, never read-only.
template <typename T>
std::shared_ptr<Property<T>> MakeConditionalProperty(std::wstring name, BaseProperty::ConnectFunction connect,
                                                     typename Property<T>::Getter getter,
                                                     typename Property<T>::Setter setter,
                                                     BaseProperty::Predicate isHidden) {
  return std::make_shared<Property<T>>(
      std::move(name), std::move(connect), std::move(getter), std::move(setter), [] { return false; },
      std::move(isHidden));
}

// A property whose row is read-only while `isReadOnly` says so, never hidden.
template <typename T>
std::shared_ptr<Property<T>> MakeGuardedProperty(std::wstring name, BaseProperty::ConnectFunction connect,
                                                 typename Property<T>::Getter getter,
                                                 typename Property<T>::Setter setter,
                                                 BaseProperty::Predicate isReadOnly) {
  return std::make_shared<Property<T>>(std::move(name), std::move(connect), std::move(getter), std::move(setter),
                                       std::move(isReadOnly), [] { return false; });
}

// Takes a listener and keeps nothing: for values that do not change while their object is shown.
inline boost::signals2::connection SubscribeNothing(BaseProperty::Callback) { return {}; }

// A row that only shows its value: no setter, nothing to watch, always read-only.
template <typename T>
std::shared_ptr<Property<T>> MakeReadOnlyProperty(std::wstring name, typename Property<T>::Getter getter) {
  return std::make_shared<Property<T>>(
      std::move(name), &SubscribeNothing, std::move(getter), typename Property<T>::Setter(), [] { return true; },
      [] { return false; });
}

}  // namespace Controls
