#pragma once
// The shared back-end implementation behind a public drawing object. Copies share the
// implementation: a copied render target draws on the same back end as its original.

#include <memory>
#include <utility>

namespace Graphics {

template <typename Implementation>
class ImplementationHolder {
 public:
  ImplementationHolder(const ImplementationHolder&) = default;
  ImplementationHolder& operator=(const ImplementationHolder&) = default;

 protected:
  explicit ImplementationHolder(std::shared_ptr<Implementation> implementation)
      : implementation_(std::move(implementation)) {}
  ~ImplementationHolder() = default;

  const std::shared_ptr<Implementation>& GetImplementation() const { return implementation_; }

 private:
  std::shared_ptr<Implementation> implementation_;
};

}  // namespace Graphics
