/*
 * Reads the document catalog entry by entry into members and builds a new catalog dictionary from
 * them when the document is saved. The constructor sends the entries through LoadEntry first,
 * because the name trees and destinations are then read from the names and dests it fills. An
 * optional entry of the wrong kind typically goes to Ignore, which notes it among the file's
 * repairs, so loading goes on. BuildDictionary turns the members back into entries in a fixed
 * order, and Save stores the result as a new object of the file.
 */
#include "core/document/catalog/catalog.h"

#include <utility>

#include "core/document/save/optimized_save_manager.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

constexpr const char* kConstructor = "Core::CPDF_Root::CPDF_Root";

[[noreturn]] void ThrowRootError(const char* message) {
  KELO_CORE_THROW(CRoot_Exception, RootError::WrongEntry, kConstructor, message);
}

// The wrapped entries in the order they are written, so new indirect objects made for direct
// values are numbered in that order.
constexpr const char* kWrittenDictionaries[] = {"Dests", "ViewerPreferences", "Outlines", "AA"};
// Kept apart from the list above because URI is written between the two; both lists need their
// keys in DictionaryMember's table.
constexpr const char* kWrittenDictionariesAfterUri[] = {"AcroForm",   "StructTreeRoot", "MarkInfo",
                                                        "SpiderInfo", "PieceInfo",      "OCProperties",
                                                        "Perms",      "Legal",          "Collection"};
constexpr const char* kWrittenArrays[] = {"Threads", "OutputIntents", "Requirements"};

}  // namespace

CPDF_Root::CPDF_Root(PDFFile& file, const PDFObjectDictionary& catalog, const PDFObject& rootReference)
    : file_(file), rootReference_(rootReference.Clone()) {
  for (const auto& [key, value] : catalog) {
    if (value && value->GetType() != EPOT_Null) LoadEntry(key, *value);
  }
  // Made even when there is no Names entry: BuildDictionary and GetNameTrees use it without a
  // check.
  nameTrees_ = std::make_unique<NamesDictionary>(&file_);
  // The name trees and destinations are optional: when they cannot be read the document opens
  // without them.
  if (names) {
    try {
      if (const PDFObjectDictionary* namesDictionary = names->Get_Dictionary(&file_)) {
        nameTrees_->Load(*namesDictionary);
      }
    } catch (const CCore_Exception& error) {
      Ignore("Names", "cannot be read (" + error.GetShortMessage() + ")");
    }
  }
  if (dests) {
    try {
      // When this raises, namedDestinations_ stays null while dests keeps the entry, so a save can
      // still write it back.
      namedDestinations_ = std::make_unique<CPDF_Named_Destinations>(&file_, *dests);
    } catch (const CCore_Exception& error) {
      Ignore("Dests", "cannot be read (" + error.GetShortMessage() + ")");
    }
  }
}

void CPDF_Root::Ignore(std::string_view key, const std::string& why) {
  // Stays 0 when the root value is the catalog itself and not a reference to it.
  std::int32_t number = 0;
  if (rootReference_ && rootReference_->GetType() == EPOT_Reference) {
    number = static_cast<const PDFObjectReference&>(*rootReference_).GetNumber();
  }
  file_.AddRepair(FileRepair::Kind::CatalogEntryIgnored, number, -1,
                  "catalog entry /" + std::string(key) + " " + why + "; ignored");
}

CPDF_Root::~CPDF_Root() = default;

// Gives the address of the member, so LoadEntry can fill it and BuildDictionary can read it
// through the same table. Null means that the key is no wrapped dictionary, which lets LoadEntry
// try its next branches; BuildDictionary does not test for null, so a key added to its lists must
// be added here too.
std::unique_ptr<CPDF_Dictionary>* CPDF_Root::DictionaryMember(const std::string& key) {
  static const std::pair<const char*, std::unique_ptr<CPDF_Dictionary> CPDF_Root::*> members[] = {
      {"Names", &CPDF_Root::names},
      {"Dests", &CPDF_Root::dests},
      {"ViewerPreferences", &CPDF_Root::viewerPreferences},
      {"Outlines", &CPDF_Root::outlines},
      {"AA", &CPDF_Root::additionalActions},
      {"AcroForm", &CPDF_Root::acroForm},
      {"StructTreeRoot", &CPDF_Root::structTreeRoot},
      {"MarkInfo", &CPDF_Root::markInfo},
      {"SpiderInfo", &CPDF_Root::spiderInfo},
      {"PieceInfo", &CPDF_Root::pieceInfo},
      {"OCProperties", &CPDF_Root::ocProperties},
      {"Perms", &CPDF_Root::perms},
      {"Legal", &CPDF_Root::legal},
      {"Collection", &CPDF_Root::collection},
  };
  for (const auto& [name, member] : members) {
    if (key == name) return &(this->*member);
  }
  return nullptr;
}

std::unique_ptr<CPDF_Array>* CPDF_Root::ArrayMember(const std::string& key) {
  if (key == "Threads") return &threads;
  if (key == "OutputIntents") return &outputIntents;
  if (key == "Requirements") return &requirements;
  return nullptr;
}

void CPDF_Root::LoadEntry(const std::string& key, const PDFObject& value) {
  if (key == "Type") {
    // The catalog is known by the trailer's Root and its Pages, as other readers know it: a Type
    // of another kind or name is passed over, and the catalog is written with /Type /Catalog.
    if (value.GetType() != EPOT_Name) return Ignore(key, "is not a name");
    const std::string type = static_cast<const PDFObjectName&>(value).GetName();
    if (type != "Catalog") return Ignore(key, "is /" + type + ", not /Catalog");
    type_ = type;
  } else if (key == "Version") {
    // Optional entries of the wrong kind are passed over, as other readers do, not a reason to
    // refuse the document; they are not written back.
    if (value.GetType() != EPOT_Name) return Ignore(key, "is not a name");
    version_ = static_cast<const PDFObjectName&>(value).GetName();
  } else if (key == "Pages") {
    // Raises instead of passing over: the document loads its page tree through this reference. A
    // catalog with no Pages at all gets past here with pages_ null, and Document::LoadPagesTree
    // raises for it.
    if (value.GetType() != EPOT_Reference) ThrowRootError("Root key /Pages isn't reference");
    pages_ = CloneAs(static_cast<const PDFObjectReference&>(value));
  } else if (key == "PageLabels") {
    if (value.GetType() == EPOT_Reference) {
      pageLabelsReference_ = value.Clone();
    } else if (value.GetType() == EPOT_Dictionary) {
      pageLabels = std::make_unique<CPDF_Dictionary>(&value, RootError::WrongEntry, key);
    } else {
      Ignore(key, "is not a dictionary or reference");
    }
  } else if (auto* dictionary = DictionaryMember(key)) {
    if (value.GetType() != EPOT_Dictionary && value.GetType() != EPOT_Reference) {
      return Ignore(key, "is not a dictionary or reference");
    }
    *dictionary = std::make_unique<CPDF_Dictionary>(&value, RootError::WrongEntry, key);
  } else if (auto* array = ArrayMember(key)) {
    if (value.GetType() != EPOT_Array && value.GetType() != EPOT_Reference) {
      return Ignore(key, "is not an array or reference");
    }
    *array = std::make_unique<CPDF_Array>(&value, RootError::WrongEntry, key);
  } else if (key == "PageLayout" || key == "PageMode") {
    // Followed through a reference, but just the name is kept: a save writes it as a direct name.
    // A value that is no name leaves the member empty, and no repair is noted.
    const PDFObject* resolved = value.Resolve(&file_);
    if (resolved && resolved->GetType() == EPOT_Name) {
      (key == "PageLayout" ? pageLayout_ : pageMode_) = static_cast<const PDFObjectName*>(resolved)->GetName();
    }
  } else if (key == "OpenAction") {
    // One member at most is set, by the kind of the value; any other kind sets none and the entry
    // is not written back.
    if (value.GetType() == EPOT_Reference) openActionReference_ = value.Clone();
    if (value.GetType() == EPOT_Array) openActionArray_ = value.Clone();
    if (value.GetType() == EPOT_Dictionary) openActionDictionary_ = value.Clone();
  } else if (key == "URI") {
    uri_ = value.Clone();
  } else if (key == "Metadata") {
    // A stream written inline is made an indirect object when the file is written.
    if (value.GetType() != EPOT_Reference && value.GetType() != EPOT_Stream) {
      return Ignore(key, "is not a reference");
    }
    metadata_ = value.Clone();
  } else if (key == "Lang") {
    // Any other kind of value is not a language and is left out.
    if (value.GetType() == EPOT_Literal) langLiteral_ = value.Clone();
    if (value.GetType() == EPOT_HexString) langHex_ = value.Clone();
  } else if (key == "NeedsRendering") {
    if (value.GetType() != EPOT_Bool) return Ignore(key, "is not a boolean");
    needsRendering_ = static_cast<const PDFObjectBool&>(value).GetValue();
  } else {
    other_[key] = value.Clone();
  }
}

// The caller gives the root of the page tree as it now stands; pages_, the reference read at load,
// is not used. An empty string or null member leaves its entry out.
std::shared_ptr<PDFObjectDictionary> CPDF_Root::BuildDictionary(const PDFObjectReference& pages) {
  PDFFile& store = file_;
  auto catalog = std::make_shared<PDFObjectDictionary>();
  catalog->Set("Type", PDFObjectName("Catalog"));
  if (!version_.empty()) catalog->Set("Version", PDFObjectName(version_));
  catalog->Set("Pages", pages);
  // Taken from the name trees, not from the names wrapper they were read from, so changes to the
  // trees reach the file.
  if (auto reference = nameTrees_->Write()) catalog->Set("Names", *reference);
  if (!pageLayout_.empty()) catalog->Set("PageLayout", PDFObjectName(pageLayout_));
  if (!pageMode_.empty()) catalog->Set("PageMode", PDFObjectName(pageMode_));
  const auto writeDictionary = [&](const char* key) {
    auto& member = *DictionaryMember(key);
    if (!member) return;
    if (auto reference = member->MakeIndirect(store)) catalog->Set(key, *reference);
  };
  for (const char* key : kWrittenDictionaries) writeDictionary(key);
  if (uri_) catalog->Set("URI", *uri_);
  for (const char* key : kWrittenDictionariesAfterUri) writeDictionary(key);
  for (const char* key : kWrittenArrays) {
    auto& member = *ArrayMember(key);
    if (!member) continue;
    if (auto reference = member->MakeIndirect(store)) catalog->Set(key, *reference);
  }
  if (openActionReference_) {
    catalog->Set("OpenAction", *openActionReference_);
  } else if (openActionArray_) {
    catalog->Set("OpenAction", *openActionArray_);
  } else if (openActionDictionary_) {
    catalog->Set("OpenAction", *openActionDictionary_);
  }
  if (pageLabelsReference_) {
    catalog->Set("PageLabels", *pageLabelsReference_);
  } else if (pageLabels) {
    if (const PDFObjectDictionary* labels = pageLabels->Get_Dictionary(&file_)) catalog->Set("PageLabels", *labels);
  }
  if (metadata_) {
    const auto& settings = OptimizedSaveManager::Instance().MetadataSettings;
    // Metadata is left out when both switches are on. The member itself stays, so a later save
    // with other settings can still write it.
    if (!(settings.IsEnabled() && settings.Document)) catalog->Set("Metadata", *metadata_);
  }
  if (langLiteral_) {
    catalog->Set("Lang", *langLiteral_);
  } else if (langHex_) {
    catalog->Set("Lang", *langHex_);
  }
  // Written when true; a missing entry means false.
  if (needsRendering_) catalog->Set("NeedsRendering", PDFObjectBool(true));
  // LoadEntry puts a key here when no other branch takes it, so none of these overwrites an entry
  // set above.
  for (const auto& [key, value] : other_) catalog->Set(key, *value);
  return catalog;
}

// Each call adds another object and leaves the old catalog where it is. Pointing the
// cross-reference table's Root and rootReference_ at the new one is the caller's part, as in
// Document::CommitObjectChanges.
std::shared_ptr<PDFObjectReference> CPDF_Root::Save(const PDFObjectReference& pages) {
  return file_.AddIndirectObject(BuildDictionary(pages));
}

}  // namespace Core
