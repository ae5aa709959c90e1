#include "core/objects/write/signed_signature_fields.h"

#include <map>
#include <optional>
#include <set>

#include "core/objects/model/pdf_objects.h"

namespace Core {
namespace {

const PDFObjectDictionary* AsDictionary(const PDFObject* object, PDFFile& file) {
  const PDFObject* value = object ? object->Resolve(&file) : nullptr;
  return value && value->GetType() == EPOT_Dictionary ? static_cast<const PDFObjectDictionary*>(value) : nullptr;
}

// A signature made: its byte range covers some bytes. The one a save is about to make still
// holds zeros.
bool IsSignatureValue(const PDFObjectDictionary& value, PDFFile& file) {
  const PDFObject* range = value.Get("ByteRange");
  range = range ? range->Resolve(&file) : nullptr;
  const PDFObject* contents = value.Get("Contents");
  contents = contents ? contents->Resolve(&file) : nullptr;
  if (!range || range->GetType() != EPOT_Array || !contents ||
      (contents->GetType() != EPOT_HexString && contents->GetType() != EPOT_Literal)) {
    return false;
  }
  const auto& offsets = static_cast<const PDFObjectArray&>(*range);
  for (std::size_t i = 0; i < offsets.Size(); ++i) {
    const PDFObjectNumber* number = offsets.Get(i) ? offsets.Get(i)->ToNumber(&file) : nullptr;
    if (number && number->AsInteger() != 0) return true;
  }
  return false;
}

class Walk {
 public:
  explicit Walk(PDFFile& file) : file_(file) {}

  bool Field(const PDFObject* entry, bool inheritedSignature, int depth) {
    if (!entry || depth > SignedSignatureFields::kMaxDepth) return false;
    if (entry->GetType() == EPOT_Reference &&
        !seen_.insert(static_cast<const PDFObjectReference*>(entry)->GetNumber()).second) {
      return false;
    }
    const PDFObjectDictionary* field = AsDictionary(entry, file_);
    if (!field) return false;
    bool signature = inheritedSignature;
    const PDFObject* fieldValue = field->Get("V");
    bool valueSigned = false;
    if (const PDFObject* type = field->Get("FT"); type && type->GetType() == EPOT_Name) {
      signature = static_cast<const PDFObjectName*>(type)->Is("Sig");
    } else if (!signature) {
      // A widget met on its page takes the field type and value of its parent.
      if (const std::optional<ParentFacts> parent = Parent(field->Get("Parent"))) {
        signature = parent->signature;
        if (!fieldValue) valueSigned = parent->valueSigned;
      }
    }
    if (signature) {
      if (valueSigned) return true;
      if (const PDFObjectDictionary* value = AsDictionary(fieldValue, file_);
          value && IsSignatureValue(*value, file_)) {
        return true;
      }
    }
    return Fields(field->Get("Kids"), signature, depth + 1);
  }

  // The widgets of every page of the tree under `node`: some signers add the signature's
  // widget to its page without listing the field in the form.
  bool Pages(const PDFObject* node, int depth) {
    if (!node || depth > SignedSignatureFields::kMaxDepth) return false;
    if (node->GetType() == EPOT_Reference &&
        !pages_.insert(static_cast<const PDFObjectReference*>(node)->GetNumber()).second) {
      return false;
    }
    const PDFObjectDictionary* page = AsDictionary(node, file_);
    if (!page) return false;
    if (Fields(page->Get("Annots"), false, 0)) return true;
    const PDFObject* kids = page->Get("Kids");
    const PDFObject* list = kids ? kids->Resolve(&file_) : nullptr;
    if (!list || list->GetType() != EPOT_Array) return false;
    const auto& array = static_cast<const PDFObjectArray&>(*list);
    for (std::size_t i = 0; i < array.Size(); ++i) {
      if (Pages(array.Get(i), depth + 1)) return true;
    }
    return false;
  }

  // What a widget takes of its parent field. Read once for each parent: each widget is let go
  // once asked, and many widgets may share a parent whose list of kids is long.
  struct ParentFacts {
    bool signature = false;
    bool valueSigned = false;
  };
  std::optional<ParentFacts> Parent(const PDFObject* entry) {
    if (!entry) return std::nullopt;
    const bool shared = entry->GetType() == EPOT_Reference;
    const std::int32_t number = shared ? static_cast<const PDFObjectReference*>(entry)->GetNumber() : 0;
    if (shared) {
      if (const auto known = parents_.find(number); known != parents_.end()) return known->second;
    }
    std::optional<ParentFacts> facts;
    if (const PDFObjectDictionary* parent = AsDictionary(entry, file_)) {
      const PDFObject* type = parent->Get("FT");
      facts.emplace();
      facts->signature = type && type->GetType() == EPOT_Name && static_cast<const PDFObjectName*>(type)->Is("Sig");
      const PDFObjectDictionary* value = facts->signature ? AsDictionary(parent->Get("V"), file_) : nullptr;
      facts->valueSigned = value && IsSignatureValue(*value, file_);
    }
    if (shared) parents_.emplace(number, facts);
    return facts;
  }

  bool Fields(const PDFObject* list, bool inheritedSignature, int depth) {
    const PDFObject* value = list ? list->Resolve(&file_) : nullptr;
    if (!value || value->GetType() != EPOT_Array) return false;
    const auto& array = static_cast<const PDFObjectArray&>(*value);
    for (std::size_t i = 0; i < array.Size(); ++i) {
      // The walk keeps nothing it reads: each field of the form's list (and the widgets of each
      // page) is let go once asked, so that a form of a hundred thousand widgets is not all in
      // memory for the question. Nested, the scope joins the one already open.
      const PDFFile::ShortReads reads(file_);
      if (Field(array.Get(i), inheritedSignature, depth)) return true;
    }
    return false;
  }

 private:
  PDFFile& file_;
  std::set<std::int32_t> seen_;
  std::set<std::int32_t> pages_;
  std::map<std::int32_t, std::optional<ParentFacts>> parents_;
};

}  // namespace

bool SignedSignatureFields::Exist(PDFFile& file) {
  const CPDF_Xref_Table* table = file.GetXrefTable();
  if (!table) return false;
  const std::shared_ptr<const PDFObject> root = table->GetRoot();
  const PDFObjectDictionary* catalog = AsDictionary(root.get(), file);
  if (!catalog) return false;
  const PDFObjectDictionary* form = AsDictionary(catalog->Get("AcroForm"), file);
  if (!form) return false;
  Walk walk(file);
  return walk.Fields(form->Get("Fields"), false, 0) || walk.Pages(catalog->Get("Pages"), 0);
}

}  // namespace Core
