#include "main/command/permissions/document_permissions.h"

#include <array>
#include <stdexcept>
#include <string>

#include "core/objects/crypt/crypt_system.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/localization_port.h"
#include "main/command/permissions/permission.h"
#include "main/command/permissions/permission_dialog.h"
#include "main/command/permissions/permission_notice_presenter.h"

namespace Command {

namespace {

// P flag bits.
constexpr std::uint32_t kPrintBit = 0x004;
constexpr std::uint32_t kModify = 0x008;
constexpr std::uint32_t kCopy = 0x010;
constexpr std::uint32_t kAnnotate = 0x020;
constexpr std::uint32_t kReserved7 = 0x040;
constexpr std::uint32_t kFill = 0x100;
constexpr std::uint32_t kAccessibility = 0x200;
constexpr std::uint32_t kAssemble = 0x400;
constexpr std::uint32_t kHighPrint = 0x800;

enum class Need { kAny, kAll };

struct KindRule {
  std::uint32_t bits;
  Need need;
  // Kind 7: (copy or accessibility) and modify; the second term, when not zero, must hold too.
  std::uint32_t alsoAll;
  std::string_view notice;
  int image;
};

constexpr std::array<KindRule, DocumentPermissions::kKindCount> kRules{{
    {kHighPrint, Need::kAny, 0, "IDS_ALLOW_LOW_PRINT_QUALITY", 3574},
    {kPrintBit, Need::kAny, 0, "IDS_ALLOW_PRINT", 3574},
    {kAssemble | kModify, Need::kAny, 0, "IDS_ALLOW_INSERT", 3585},
    {kAssemble | kModify, Need::kAny, 0, "IDS_ALLOW_ROTATE", 3588},
    {kAssemble | kModify, Need::kAny, 0, "IDS_ALLOW_DELETE", 3581},
    {kModify, Need::kAny, 0, "IDS_ALLOW_REPLACE", 3587},
    {kCopy | kAccessibility, Need::kAny, 0, "IDS_ALLOW_COPY", 3579},
    {kCopy | kAccessibility, Need::kAny, kModify, "IDS_ALLOW_CUT", 3580},
    {kModify, Need::kAny, 0, "IDS_MODIFY_CONTENTS", 3586},
    {kModify, Need::kAny, 0, "IDS_ALLOW_PASTE", 3585},
    {kModify, Need::kAny, 0, "IDS_INSERT_IMAGE", 3585},
    {kModify, Need::kAny, 0, "IDS_ALLOW_FONT_CHANGE", 3582},
    {kModify, Need::kAny, 0, "IDS_ALLOW_ATTACHMENTS_MODIFY", 3576},
    {kModify, Need::kAny, 0, "IDS_ALLOW_MODIFY_DOC_PROPERTIES", 3586},
    {kModify, Need::kAny, 0, "IDS_ALLOW_BRING_TO_FRONT", 3583},
    {kModify, Need::kAny, 0, "IDS_ALLOW_SEND_TO_BACK", 3584},
    {kAnnotate, Need::kAny, 0, "IDS_ALLOW_ANNOTATIONS_MODIFY", 3575},
    {kCopy, Need::kAny, 0, "IDS_ALLOW_CONVERT_TO_DOC", 3577},
    {kCopy, Need::kAny, 0, "IDS_ALLOW_CONVERT_TO_HTML", 3594},
    {kCopy, Need::kAny, 0, "IDS_ALLOW_CONVERT_TO_IMAGE", 3578},
    {kCopy, Need::kAny, 0, "IDS_ALLOW_CONVERT_TO_XLS", 3596},
    {kCopy, Need::kAny, 0, "IDS_ALLOW_CONVERT_TO_TXT", 10553},
    {kCopy, Need::kAny, 0, "IDS_ALLOW_SNAPSHOT_TO_PDF", 10555},
    {kModify, Need::kAny, 0, "IDS_MODIFY_CONTENTS", 3586},
    {kAnnotate, Need::kAny, 0, "IDS_MODIFY_CONTENTS", 3586},
    {kAnnotate, Need::kAny, 0, "IDS_MODIFY_CONTENTS", 3586},
    {kCopy | kAccessibility, Need::kAny, 0, "IDS_ALLOW_COPY", 3579},
    {kAnnotate, Need::kAny, 0, "IDS_MODIFY_CONTENTS", 3586},
    {kModify, Need::kAny, 0, "IDS_MODIFY_CONTENTS", 3586},
    {kAnnotate | kFill, Need::kAny, 0, "IDS_ALLOW_FILL_FORMFIELDS", 3591},
    {kAnnotate | kModify, Need::kAny, 0, "IDS_ALLOW_CREATE_FORMFIELDS", 3592},
    // Reducing the file size rewrites the content like the conversions read it: granted with
    // the copy bit, as they are.
    {kCopy, Need::kAny, 0, "IDS_ALLOW_OPTIMIZED_SAVE", 0},
    {kCopy | kReserved7 | kAccessibility | kHighPrint, Need::kAny, 0, "IDS_ALLOW_SAVE", 0},
    {kAssemble | kModify, Need::kAny, 0, "IDS_ALLOW_SPLIT_DOCUMENT", 10556},
    {kCopy | kHighPrint, Need::kAll, 0, "", 0},
    {kAssemble | kModify, Need::kAll, 0, "IDS_ALLOW_EXTRACT_PAGE", 11207},
}};

}  // namespace

DocumentPermissions::DocumentPermissions() = default;

void DocumentPermissions::Assign(std::shared_ptr<Core::CryptSystem> handler) {
  const std::int32_t flags = handler ? handler->GetSettings().GetPermissions() : -1;
  handler_.store(std::move(handler));
  flags_.store(flags);
  assigned_.store(true);
  enabled_.store(~std::uint64_t{0});
}

bool DocumentPermissions::FlagsAllow(std::int32_t flags, unsigned kind) {
  if (kind >= kKindCount) return true;
  const KindRule& rule = kRules[kind];
  const auto bits = static_cast<std::uint32_t>(flags);
  const bool first = rule.need == Need::kAll ? (bits & rule.bits) == rule.bits : (bits & rule.bits) != 0;
  return first && (bits & rule.alsoAll) == rule.alsoAll;
}

std::string_view DocumentPermissions::NoticeKey(unsigned kind) {
  return kind < kKindCount ? kRules[kind].notice : std::string_view();
}

int DocumentPermissions::NoticeImage(unsigned kind) { return kind < kKindCount ? kRules[kind].image : 0; }

bool DocumentPermissions::IsAllowed(unsigned kind, bool report) {
  if (const auto handler = handler_.load(); handler && handler->AuthenticateOwner(L"")) return true;
  // An assigned object without handler is a file without protection.
  if (assigned_.load() && !handler_.load()) return true;
  const bool allowed = FlagsAllow(flags_.load(), kind);
  if (!allowed && report) ShowNotAllowed(kind);
  return allowed;
}

void DocumentPermissions::CheckKind(unsigned kind) {
  if (kind >= 64) throw std::out_of_range("invalid bitset<N> position");
}

bool DocumentPermissions::IsEnabled(unsigned kind) const {
  CheckKind(kind);
  return (enabled_.load() >> kind) & 1u;
}

void DocumentPermissions::ShowNotAllowed(unsigned kind) {
  CheckKind(kind);
  // Renaming a bookmark is asked silently and never shows a notice.
  if (!IsEnabled(kind) || kind == Command::Permission::kRenameBookmark) return;
  PermissionNoticePresenter* presenter = GetPermissionNoticePresenter();
  if (!presenter) return;
  const std::string_view key = NoticeKey(kind);
  if (key.empty()) return;
  LocalizationPort* localization = GetLocalization();
  std::wstring text = localization ? localization->GetString(key) : std::wstring(key.begin(), key.end());
  PermissionDialog dialog(std::move(text), NoticeImage(kind));
  presenter->RunModal(dialog);
  if (!dialog.ShowAgain()) enabled_.fetch_and(~(std::uint64_t{1} << kind));
}

}  // namespace Command
