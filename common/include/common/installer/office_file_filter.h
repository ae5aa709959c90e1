#pragma once
// The file-type filters of the Word and Excel conversions, following the Office generations
// installed as the extension lists do: "MS Word Files (*.docx, *.doc)|*.docx;*.doc||" and the like,
// in the class library's form (description, "|", patterns separated by ";", "||" at the end).

#include <string>
#include <utility>
#include <vector>

#include "common/installer/product_database.h"

namespace Common::OfficeFileFilter {

std::wstring GetWordFilter(const ProductDatabase& db = SystemProducts());
std::wstring GetExcelFilter(const ProductDatabase& db = SystemProducts());

// A filter text as pairs of description and patterns, as file dialogs take them.
std::vector<std::pair<std::wstring, std::wstring>> SplitFilter(const std::wstring& filter);

}  // namespace Common::OfficeFileFilter
