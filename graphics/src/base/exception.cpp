#include "graphics/exception.h"

namespace Graphics {

Exception::Exception(const std::string& text) : std::runtime_error(text) {}

Exception::~Exception() = default;

const char* Exception::what() const noexcept { return std::runtime_error::what(); }

}  // namespace Graphics
