/*
 * Ties each name tree to its key in the catalog's Names dictionary through one table indexed by
 * Tree, which both loading and saving walk from front to back. The table and the enum must
 * therefore keep the same order.
 */
#include "core/document/names/names_dictionary.h"

#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {
// The standard's keys for every tree, the appearance, identifier and URL trees included.
constexpr std::string_view kKeys[NamesDictionary::kTreeCount] = {
    "Dests",     "AP", "JavaScript", "Pages", "Templates", "IDS", "URLS", "EmbeddedFiles", "AlternatePresentations",
    "Renditions"};
}  // namespace

std::string_view NamesDictionary::KeyOf(Tree tree) { return tree < kTreeCount ? kKeys[tree] : std::string_view(); }

void NamesDictionary::Load(const PDFObjectDictionary& names) {
  for (std::size_t i = 0; i < kTreeCount; ++i) {
    // A key that is absent leaves its tree as it was; loading does not clear first.
    if (const PDFObject* root = names.Get(kKeys[i])) trees_[i].Load(root, file_);
  }
}

std::shared_ptr<PDFObjectReference> NamesDictionary::Write() {
  if (!file_) return nullptr;
  auto names = std::make_shared<PDFObjectDictionary>();
  for (std::size_t i = 0; i < kTreeCount; ++i) {
    if (auto reference = trees_[i].Write(*file_)) names->Set(kKeys[i], std::move(reference));
  }
  // Empty trees answer null and add no object, so nothing has been stored when this returns.
  if (names->Size() == 0) return nullptr;
  return file_->AddIndirectObject(std::move(names));
}

}  // namespace Core
