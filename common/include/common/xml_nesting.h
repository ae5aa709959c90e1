#pragma once
// The depth of XML markup counted on its real element starts and ends, for readers whose parser
// recurses once per level: markup deeper than they take is refused before it is parsed.

#include <string_view>

namespace Common {

// Whether no element of `text` lies deeper than `limit` elements. Comments, CDATA sections,
// processing instructions, the document type and quoted attribute values are passed over as the
// parser passes them, so a "<" or "</" inside them counts nothing. False as well for markup cut
// off inside a tag or one of those, or an end tag with no element open: no parser takes it.
bool XmlNestsWithin(std::string_view text, int limit);

}  // namespace Common
