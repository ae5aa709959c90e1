#include "core/document/names/name_tree.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/objects/base/core_exception.h"
#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/model/text_string.h"

namespace Core {

namespace {

// Walks a tree without recursion, so that neither deep nor looping Kids can exhaust the stack.
// Every reference followed on the way down stays on the path until its node is finished: meeting
// one of them again is a loop; meeting a finished one again is a node shared by two parents,
// whose entries are already read.
class TreeReader {
 public:
  TreeReader(IObjectSource* file, NameTree::Entries& entries) : file_(file), entries_(entries) {}

  void Read(const PDFObject* root) {
    Visit(root);
    while (!stack_.empty()) {
      Frame& top = stack_.back();
      if (top.next >= top.kids->Size()) {
        for (const std::uint64_t id : top.ids) {
          path_.erase(id);
          finished_.insert(id);
        }
        stack_.pop_back();
        continue;
      }
      const PDFObject* kid = top.kids->Get(top.next++);
      Visit(kid);
    }
  }

 private:
  struct Frame {
    const PDFObjectArray* kids;
    std::size_t next;
    std::vector<std::uint64_t> ids;
  };

  static std::uint64_t IdOf(const PDFObjectReference& reference) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(reference.GetNumber())) << 16) |
           reference.GetGeneration();
  }

  // The object itself, or what its reference names; null when a finished node is met again.
  const PDFObject* Follow(const PDFObject* object, std::vector<std::uint64_t>& ids) {
    if (!object || object->GetType() != EPOT_Reference) return object;
    const std::uint64_t id = IdOf(static_cast<const PDFObjectReference&>(*object));
    if (path_.count(id) || std::find(ids.begin(), ids.end(), id) != ids.end()) {
      KELO_CORE_THROW(CDocument_Exception, ObjectError::CannotLoad, "Core::NameTree::Load",
                      "Name tree Kids lead back to an ancestor");
    }
    if (finished_.count(id)) return nullptr;
    ids.push_back(id);
    return object->Resolve(file_);
  }

  void Finish(const std::vector<std::uint64_t>& ids) { finished_.insert(ids.begin(), ids.end()); }

  void Visit(const PDFObject* node) {
    std::vector<std::uint64_t> ids;
    const PDFObject* resolved = Follow(node, ids);
    if (!resolved || resolved->GetType() != EPOT_Dictionary) return Finish(ids);
    const auto& dictionary = static_cast<const PDFObjectDictionary&>(*resolved);
    if (const PDFObject* names = dictionary.Get("Names")) {
      ReadNames(names);
      return Finish(ids);
    }
    const PDFObject* kids = Follow(dictionary.Get("Kids"), ids);
    if (!kids || kids->GetType() != EPOT_Array) return Finish(ids);
    path_.insert(ids.begin(), ids.end());
    stack_.push_back({static_cast<const PDFObjectArray*>(kids), 0, std::move(ids)});
  }

  void ReadNames(const PDFObject* value) {
    const PDFObject* resolved = value->Resolve(file_);
    if (!resolved || resolved->GetType() != EPOT_Array) return;
    const auto& names = static_cast<const PDFObjectArray&>(*resolved);
    for (std::size_t i = 0; i < names.Size(); i += 2) {
      const PDFObject* key = names.Get(i)->Resolve(file_);
      if (!key || (key->GetType() != EPOT_Literal && key->GetType() != EPOT_HexString)) continue;
      const PDFObject* item = names.Get(i + 1);
      std::shared_ptr<PDFObject> stored =
          item ? std::shared_ptr<PDFObject>(item->Clone()) : std::make_shared<PDFObjectNull>();
      entries_[DecodeTextString(static_cast<const PDFObjectString&>(*key).GetBytes())] = std::move(stored);
    }
  }

  IObjectSource* file_;
  NameTree::Entries& entries_;
  std::vector<Frame> stack_;
  std::unordered_set<std::uint64_t> path_;
  std::unordered_set<std::uint64_t> finished_;
};

}  // namespace

void NameTree::Load(const PDFObject* root, IObjectSource* file) {
  Entries read;
  TreeReader(file, read).Read(root);
  for (auto& [name, value] : read) entries_[name] = std::move(value);
}

std::shared_ptr<PDFObject> NameTree::Find(const std::wstring& name) const {
  const auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : it->second;
}

void NameTree::Set(const std::wstring& name, std::shared_ptr<PDFObject> value) { entries_[name] = std::move(value); }

std::unique_ptr<PDFObjectReference> NameTree::Write(IObjectStore& file) const {
  if (entries_.empty()) return nullptr;
  // Readers search a leaf's Names by the keys' bytes, which can order differently from the
  // decoded names when some keys need UTF-16.
  std::vector<std::pair<std::string, const PDFObject*>> keyed;
  keyed.reserve(entries_.size());
  for (const auto& [name, value] : entries_) keyed.emplace_back(EncodeTextString(name), value.get());
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  auto names = std::make_unique<PDFObjectArray>();
  for (auto& [bytes, value] : keyed) {
    names->Add(std::make_unique<PDFObjectLiteral>(std::move(bytes)));
    names->Add(value ? value->Clone() : std::make_unique<PDFObjectNull>());
  }
  auto leaf = std::make_shared<PDFObjectDictionary>();
  leaf->Set("Names", std::move(names));
  const std::shared_ptr<PDFObjectReference> reference = file.AddIndirectObject(std::move(leaf));
  return reference ? CloneAs(*reference) : nullptr;
}

}  // namespace Core
