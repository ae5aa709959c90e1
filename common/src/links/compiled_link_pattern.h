#pragma once
// What a link pattern holds: the regular expressions of its alternatives, in the order they are
// tried.

#include <boost/regex.hpp>
#include <locale>

#include "common/links/link_pattern.h"

namespace Common {

struct LinkPattern::Compiled {
  // Empty when the pattern has no such alternative.
  std::shared_ptr<const boost::wregex> url;
  std::shared_ptr<const boost::wregex> email;
  // Both in order and followed by the end of the text, for whole-text matches.
  std::shared_ptr<const boost::wregex> whole;
  // The classification the expressions use, for the search's own tests of letters and digits.
  std::locale locale;
};

}  // namespace Common
