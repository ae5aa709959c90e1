#include "core/annots/optional_content/ocg_collections.h"

#include "core/annots/optional_content/ocg_tree_oc_leaf.h"
#include "core/annots/optional_content/ocg_tree_text_leaf.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_array.h"
#include "core/objects/model/pdf_object_reference.h"

namespace Core {

OCGCollections::~OCGCollections() = default;

std::unique_ptr<PDFObject> OCGCollections::Save() const {
  auto array = std::make_unique<PDFObjectArray>();
  for (const auto& child : children_) {
    if (auto saved = child ? child->Save() : nullptr) array->Add(std::move(saved));
  }
  return array;
}

void OCGCollections::Load(PDFFile& file, const PDFObject& object, const OCProperties* properties) {
  std::set<std::int32_t> visited;
  LoadBounded(file, object, properties, 0, visited);
}

void OCGCollections::LoadBounded(PDFFile& file, const PDFObject& object, const OCProperties* properties, int depth,
                                 std::set<std::int32_t>& visited) {
  if (!properties || object.GetType() == EPOT_Null) return;
  if (object.GetType() == EPOT_Reference &&
      !visited.insert(static_cast<const PDFObjectReference&>(object).GetNumber()).second)
    return;
  const PDFObject* resolved = object.Resolve(&file);
  if (!resolved || resolved->GetType() != EPOT_Array) return;
  const auto& array = static_cast<const PDFObjectArray&>(*resolved);
  for (std::size_t i = 0; i < array.Size(); ++i) {
    const PDFObject* entry = array.Get(i);
    const PDFObject* value = entry ? entry->Resolve(&file) : nullptr;
    if (!value) continue;
    switch (value->GetType()) {
      case EPOT_Literal:
      case EPOT_HexString: {
        auto label = std::make_shared<OCGTreeTextLeaf>();
        label->Load(file, *value, properties);
        children_.push_back(std::move(label));
        break;
      }
      case EPOT_Array: {
        if (depth + 1 >= kMaxDepth) break;
        auto collection = std::make_shared<OCGCollections>();
        collection->LoadBounded(file, *entry, properties, depth + 1, visited);
        children_.push_back(std::move(collection));
        break;
      }
      case EPOT_Dictionary: {
        auto leaf = std::make_shared<OCGTreeOCLeaf>();
        leaf->Load(file, *entry, properties);
        children_.push_back(std::move(leaf));
        break;
      }
      default: break;
    }
  }
}

}  // namespace Core
