#pragma once
// The one argument type that commands and their controls exchange values through. Receivers test
// the dynamic type and ignore parameters of a type they do not serve.

#include <utility>

namespace Command {

struct ActionParams {
  virtual ~ActionParams() = default;
};

// The shared argument of a call without parameters.
extern const ActionParams EmptyParams;

template <typename T>
struct Params : ActionParams {
  explicit Params(T v) : value(std::move(v)) {}
  T value;
};

// The value of `params` when it is a Params<T>; otherwise a static default of T. Writes into the
// default are not kept apart per caller: receivers that write test the type first.
template <typename T>
T& GetParamValue(const ActionParams& params) {
  if (auto* typed = dynamic_cast<const Params<T>*>(&params)) return const_cast<Params<T>*>(typed)->value;
  static T fallback{};
  fallback = T{};
  return fallback;
}

// The typed parameter, or null when `params` is of another type.
template <typename T>
const Params<T>* AsParams(const ActionParams& params) {
  return dynamic_cast<const Params<T>*>(&params);
}

}  // namespace Command
