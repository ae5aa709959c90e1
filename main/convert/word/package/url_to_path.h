#pragma once
// A document template's location as the package records it: the URL canonicalised, and the
// separators of its path turned into backslashes after the scheme prefix, so a file URL for
// C:/Templates/a.dot becomes file:///C:\Templates\a.dot. Empty for an empty URL, one that is no
// URL, and one whose canonical form is longer than 2,083 characters.

#include <string>

namespace Converter::WordConverter {

std::wstring UrlToPath(const std::wstring& url);

}  // namespace Converter::WordConverter
