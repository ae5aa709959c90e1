#pragma once
// The web addresses entered for links in this run of the program, sorted and distinct; never
// written to disk. GUI thread only.

#include <set>
#include <string>

namespace Dialogs {

class UrlHistory {
 public:
  static std::set<std::wstring>& Entries() {
    static std::set<std::wstring> entries;
    return entries;
  }
};

}  // namespace Dialogs
