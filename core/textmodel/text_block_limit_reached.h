#pragma once
// The end of a page's text-block build at the ceiling of what one page's blocks may hold
// (core/analysis/text/text_block_limit.h): the blocks made before it stand for the page, and the
// message names the ceiling and the characters left out.
#include <stdexcept>

namespace Core {

class TextBlockLimitReached : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Core
