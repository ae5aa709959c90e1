#pragma once
// Which installed program prints a document, judged by its extension and by the Office programs
// that the product database reports.

#include <string>

#include "common/installer/product_database.h"

namespace RecasterLib {

enum class DocumentKind : int { Word = 0, Excel = 1, PowerPoint = 2, WordHtml = 3, Other = 4 };

// The extension counts from the file name's last "." and without case; a format whose program is
// not installed, or that only a newer generation than the installed one reads, is Other.
DocumentKind GetDocumentKind(const std::wstring& path, const Common::ProductDatabase& db = Common::SystemProducts());

}  // namespace RecasterLib
