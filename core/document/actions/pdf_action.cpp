/*
 * Holds what the action kinds share: reaching the loaded dictionary, resolving its entries,
 * building a dictionary to write, and translating between kind numbers, S names and display keys.
 * Derived constructors read through GetLoadedDictionary and ReadDestination; writing runs from
 * WriteIndirect into ToDictionary, which asks the virtual ModelledKeys what to drop and then
 * WriteEntries what to add. The name and key lookups share one table whose order must match the
 * Kind enum.
 */
#include "core/document/actions/pdf_action.h"

#include <array>
#include <utility>

#include "common/localization/localization_manager.h"
#include "core/document/catalog/catalog.h"
#include "core/document/names/destination.h"
#include "core/document/names/named_destinations.h"
#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// A row's position is its kind number, so a new kind needs its row at that index, a larger array
// and new upper bounds in GetDisplayKey and NameOfKind.
struct KindEntry {
  std::string_view name;
  const wchar_t* displayKey;
};

// Indexed by kind.
constexpr std::array<KindEntry, 19> kKinds{{
    {"", L""},
    {"GoTo", L"IDC_LINK_GO_TO_PAGE"},
    {"GoToR", L"IDC_LINK_GO_TO_PAGE_IN_ANOTHER_DOCUMENT"},
    {"GoToE", L"IDC_ACTION_GO_TO_EMBEDDED_FILE"},
    {"Launch", L"IDC_LINK_ACTION_LAUNCH"},
    {"Thread", L"IDC_ACTION_THREAD"},
    {"URI", L"IDC_LINK_ACTION_OPEN_URL"},
    {"Sound", L"IDC_ACTION_PLAY_SOUND"},
    {"Movie", L"IDC_ACTION_PLAY_MOVIE"},
    {"Hide", L"IDC_ACTION_HIDE_ANNOTATION"},
    {"Named", L"IDC_ACTION_EXECUTE_ACTION"},
    {"ResetForm", L"IDC_ACTION_RESET_FIELDS"},
    {"SubmitForm", L"IDC_ACTION_SEND_DATA"},
    {"ImportData", L"IDC_ACTION_IMPORT_DATA"},
    {"JavaScript", L"IDD_JAVASCRIPT_ACTION_DIALOG"},
    {"SetOCGState", L"IDC_ACTION_SET_STATE"},
    {"Rendition", L"IDC_ACTION_PLAY_MULTIMEDIA_CONTENT"},
    {"Trans", L"IDC_ACTION_UPDATE_VIEW"},
    {"GoTo3DView", L"IDC_ACTION_GO_TO_3DVIEW"},
}};

}  // namespace

PDFAction::PDFAction(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary* loaded, Kind kind)
    : file_(file), catalog_(catalog), kind_(kind), loaded_(loaded) {}

PDFAction::~PDFAction() = default;

const PDFObjectDictionary* PDFAction::GetLoadedDictionary() const {
  return loaded_.IsEmpty() ? nullptr : loaded_.Get_Dictionary(&file_);
}

const PDFObject* PDFAction::GetResolved(std::string_view key) const {
  const PDFObjectDictionary* dictionary = GetLoadedDictionary();
  const PDFObject* entry = dictionary ? dictionary->Get(key) : nullptr;
  return entry ? entry->Resolve(&file_) : nullptr;
}

std::unique_ptr<CPDF_Destination> PDFAction::ReadDestination(const PDFObject& entry) const {
  const PDFObject* resolved = entry.Resolve(&file_);
  // PDFActionGoTo turns a null result into an exception, while PDFActionGoToE accepts it and keeps
  // no destination.
  if (!resolved) return nullptr;
  const NameTree* tree = catalog_ ? &catalog_->GetNameTrees().GetDests() : nullptr;
  CPDF_Named_Destinations* named = catalog_ ? catalog_->GetNamedDestinations() : nullptr;
  return ReadDestinationEntry(*resolved, &file_, tree, named);
}

std::unique_ptr<PDFObjectDictionary> PDFAction::ToDictionary(std::unique_ptr<PDFObject> next) const {
  std::unique_ptr<PDFObjectDictionary> dictionary;
  if (const PDFObjectDictionary* loaded = GetLoadedDictionary()) {
    dictionary = CloneAs(*loaded);
    // Dropped even when no `next` is given: a caller passing null writes an action without a
    // successor, whatever the loaded one had.
    dictionary->Detach("Next");
    // WriteEntries may leave out an entry whose field is empty; without this removal the loaded
    // value would reappear in the output.
    for (const std::string_view key : ModelledKeys()) dictionary->Detach(key);
  } else {
    dictionary = std::make_unique<PDFObjectDictionary>();
  }
  dictionary->Set("Type", std::make_unique<PDFObjectName>("Action"));
  if (next) dictionary->Set("Next", std::move(next));
  WriteEntries(*dictionary);
  return dictionary;
}

std::shared_ptr<PDFObjectReference> PDFAction::WriteIndirect(std::unique_ptr<PDFObject> next) const {
  return file_.AddIndirectObject(std::shared_ptr<PDFObject>(ToDictionary(std::move(next))));
}

// A kind without an override keeps S through the loaded copy; one built in code would be written
// without S.
void PDFAction::WriteEntries(PDFObjectDictionary&) const {}

void PDFAction::WriteKindName(PDFObjectDictionary& dictionary) const {
  dictionary.Set("S", std::make_unique<PDFObjectName>(NameOfKind(kind_)));
}

std::wstring PDFAction::GetDisplayName() const {
  const std::wstring key = GetDisplayKey(kind_);
  if (key.empty()) return {};
  return Common::LocalizationManager::Instance().GetString(key);
}

std::wstring PDFAction::GetDisplayKey(std::int32_t kind) {
  // Guards the table index against numbers cast from outside the enum: 18 reaches the last row, 19
  // gives an empty key.
  if (kind <= kUnknown || kind > kGoTo3DView) return {};
  return kKinds[static_cast<std::size_t>(kind)].displayKey;
}

PDFAction::Kind PDFAction::KindOfName(std::string_view name) {
  // Row 0 is skipped because its empty name stands for no kind.
  for (std::size_t i = 1; i < kKinds.size(); ++i) {
    if (kKinds[i].name == name) return static_cast<Kind>(i);
  }
  return kUnknown;
}

std::string_view PDFAction::NameOfKind(Kind kind) {
  if (kind <= kUnknown || kind > kGoTo3DView) return {};
  return kKinds[static_cast<std::size_t>(kind)].name;
}

}  // namespace Core
