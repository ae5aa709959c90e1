/*
 * Translates between the dialog's four choices and the P permission bits. ToFlags starts from a
 * value with every permission clear and adds bits for each choice; FromFlags tests groups of bits
 * to find the choice to show.
 */
#include "main/dialogs/security/permission_choices.h"

namespace Dialogs {

namespace {

// P bits (counted from the least significant one): 3 print, 4 modify, 5 copy, 6 annotate, 9 fill
// forms, 10 extract for accessibility, 11 assemble, 12 print at full quality.
constexpr std::uint32_t kPrint = 0x004, kModify = 0x008, kCopy = 0x010, kAnnotate = 0x020, kFill = 0x100,
                        kAccessibility = 0x200, kAssemble = 0x400, kHighPrint = 0x800;
// Every reserved bit set, every permission clear.
constexpr std::uint32_t kNothingAllowed = 0xFFFFF0C0;

// True only when all the given bits are set, not just one of them.
bool Has(std::uint32_t p, std::uint32_t bits) { return (p & bits) == bits; }

}  // namespace

// Low printing, form filling and screen readers without copying give 0xFFFFF0C0 | 0x004 | 0x100 |
// 0x200 = 0xFFFFF3C4. The default choices give exactly kUnrestricted.
std::uint32_t PermissionChoices::ToFlags() const {
  std::uint32_t p = kNothingAllowed;
  if (printing == kPrintLow) p |= kPrint;
  if (printing == kPrintHigh) p |= kPrint | kHighPrint;
  switch (changes) {
    case kChangePages: p |= kAssemble; break;
    case kChangeFillForms: p |= kFill; break;
    case kChangeComments: p |= kFill | kAnnotate; break;
    case kChangeAnyButExtract: p |= kFill | kAnnotate | kModify; break;
    default: break;
  }
  if (copying) p |= kCopy | kAccessibility;
  if (screenReaders) p |= kAccessibility;
  return p;
}

PermissionChoices PermissionChoices::FromFlags(std::uint32_t p) {
  PermissionChoices choices;
  choices.printing = Has(p, kHighPrint | kPrint) ? kPrintHigh : Has(p, kPrint) ? kPrintLow : kPrintNone;
  // Among the choices ToFlags writes, only page changes set this bit.
  if (Has(p, kAssemble)) {
    choices.changes = kChangePages;
  } else if (Has(p, kModify | kAnnotate | kFill)) {
    choices.changes = kChangeAnyButExtract;
  } else if (!Has(p, kFill)) {
    choices.changes = kChangeNone;
  } else {
    choices.changes = Has(p, kAnnotate) ? kChangeComments : kChangeFillForms;
  }
  // Copying needs both bits, as ToFlags writes them; the copy bit alone leaves the box unticked.
  choices.copying = Has(p, kCopy | kAccessibility);
  choices.screenReaders = Has(p, kAccessibility);
  return choices;
}

}  // namespace Dialogs
