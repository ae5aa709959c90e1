#pragma once
// The one exception type of the library. Every failure of an exported operation reaches the
// caller as a Graphics::Exception; its texts are listed in the library's error texts.

#include <stdexcept>
#include <string>

#include "graphics/graphics_base.h"

namespace Graphics {

class Exception : public std::runtime_error, public GraphicsBase {
 public:
  explicit Exception(const std::string& text);
  Exception(const Exception&) = default;
  Exception& operator=(const Exception&) = default;
  ~Exception() override;

  const char* what() const noexcept override;
};

}  // namespace Graphics
