#pragma once
// The permissions a reader without the permissions password gets, as the security settings dialog
// offers them (printing, changes, copying, screen readers), and the P flags they stand for.

#include <cstdint>

namespace Dialogs {

struct PermissionChoices {
  enum Printing : int { kPrintNone = 0, kPrintLow = 1, kPrintHigh = 2 };
  enum Changes : int {
    kChangeNone = 0,
    kChangePages = 1,
    kChangeFillForms = 2,
    kChangeComments = 3,
    kChangeAnyButExtract = 4
  };

  int printing = kPrintHigh;
  int changes = kChangeAnyButExtract;
  bool copying = true;
  bool screenReaders = true;

  // The flags of a document whose permissions are not protected.
  static constexpr std::uint32_t kUnrestricted = 0xFFFFFBFC;

  std::uint32_t ToFlags() const;
  // The choices that show flags `p` again.
  static PermissionChoices FromFlags(std::uint32_t p);

  bool operator==(const PermissionChoices&) const = default;
};

}  // namespace Dialogs
