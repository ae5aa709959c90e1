#pragma once
// What the program stamps into the documents it makes and saves: the author, the creating
// application and a title. An empty text stamps nothing.

#include <string>

namespace Core {

struct DocumentAuthorInfo {
  std::wstring author;
  std::wstring application;
  std::wstring title;
};

}  // namespace Core
