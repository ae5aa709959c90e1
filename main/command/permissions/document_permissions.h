#pragma once
// The one place that decides whether an operation on a document is allowed: the P flags of its
// security handler, unless the document was opened with owner rights. A refused operation may
// show a notice, which the user can silence per operation kind until the next Assign.
//
// Kind 0 is asked from the print worker while the GUI thread may Assign, so the flags and the
// enabled kinds are atomics and the handler is swapped atomically.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/atomic_shared_ptr.h"
#include "main/command/permissions/permission.h"

namespace Core {
class CryptSystem;
}

namespace Command {

class DocumentPermissions {
 public:
  // Operation kinds 0 to 35; kinds above are always allowed.
  static constexpr unsigned kKindCount = 36;
  // The flags of a never assigned object: every bit but the two lowest and assembling (0x400).
  static constexpr std::int32_t kInitialFlags = -1028;

  DocumentPermissions();

  // Binds to the document's handler and its current P flags, and enables every kind again. A
  // null handler stands for a file without protection: everything is allowed.
  void Assign(std::shared_ptr<Core::CryptSystem> handler);
  // The decision; with `report` and a refusal, the notice for the kind.
  bool IsAllowed(unsigned kind, bool report);
  // Whether the kind has not been silenced. Raises std::out_of_range above 63.
  bool IsEnabled(unsigned kind) const;
  // The commands' name for IsEnabled.
  bool IsOffered(unsigned kind) const { return IsEnabled(kind); }
  // The notice for a refused kind, unless the kind was silenced; raises std::out_of_range above 63.
  void ShowNotAllowed(unsigned kind);

  std::int32_t GetFlags() const { return flags_.load(); }

  // The rule of one kind on the flags alone (the owner test not made); true above 35.
  static bool FlagsAllow(std::int32_t flags, unsigned kind);
  // The notice text key of a kind, empty when it has none.
  static std::string_view NoticeKey(unsigned kind);
  // The operation image of a kind, 0 when it has none.
  static int NoticeImage(unsigned kind);

 private:
  static void CheckKind(unsigned kind);

  Common::AtomicSharedPtr<Core::CryptSystem> handler_;
  std::atomic<bool> assigned_{false};
  std::atomic<std::int32_t> flags_{kInitialFlags};
  std::atomic<std::uint64_t> enabled_{~std::uint64_t{0}};
};

}  // namespace Command
