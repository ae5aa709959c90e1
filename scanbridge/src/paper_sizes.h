#pragma once
// The named paper sizes by their TWAIN code (TWSS_), with the names shown to users and the
// portrait size in millimetres that decides whether a size fits a device's bed.

#include <map>
#include <string>

namespace Twain {

struct PaperSize {
  std::wstring name;
  float widthMm;
  float heightMm;
};

const std::map<int, PaperSize>& PaperSizeNames();

}  // namespace Twain
