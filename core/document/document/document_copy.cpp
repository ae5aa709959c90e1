// Deep copies of objects from another document's file into this document's file.

#include <deque>

#include "core/document/document/document.h"
#include "core/document/document/reference_map.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

constexpr const char* kCloneExternalObject = "Core::Document::CloneExternalObject";

// Copies objects breadth first: each copied object waits in a queue until the references inside
// it are rewritten, so a long chain of objects (Next links, nested forms) never deepens the stack.
class ExternalCopy {
 public:
  ExternalCopy(PDFFile& from, PDFFile& to, ReferenceMap& map) : from_(from), to_(to), map_(map) {}

  std::shared_ptr<PDFObjectReference> Run(const PDFObjectReference& reference) {
    std::shared_ptr<PDFObjectReference> copy = Take(reference);
    Drain();
    return copy;
  }

  std::unique_ptr<PDFObject> RunValue(const PDFObject& value) {
    std::unique_ptr<PDFObject> copy;
    if (value.GetType() == EPOT_Reference) {
      copy = CloneAs(*Take(static_cast<const PDFObjectReference&>(value)));
    } else {
      copy = value.Clone();
      Rewrite(*copy);
    }
    Drain();
    return copy;
  }

 private:
  void Drain() {
    while (!pending_.empty()) {
      const std::shared_ptr<PDFObject> object = std::move(pending_.front());
      pending_.pop_front();
      if (object->GetType() == EPOT_Stream) {
        RewriteStream(static_cast<PDFObjectStream&>(*object));
      } else {
        Rewrite(*object);
      }
    }
  }

  // The replacement of `reference`: the one the map holds, or a new copy waiting in the queue.
  std::shared_ptr<PDFObjectReference> Take(const PDFObjectReference& reference) {
    if (auto known = map_.Find(reference)) return known;
    PDFObject* object = from_.LoadObjByRef(reference);
    if (object->GetType() == EPOT_Stream) return TakeStream(reference, static_cast<PDFObjectStream&>(*object));
    if (object->GetType() == EPOT_Reference)
      KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, kCloneExternalObject, "Reference to reference");
    std::shared_ptr<PDFObject> clone = object->Clone();
    std::shared_ptr<PDFObjectReference> copy = to_.AddIndirectObject(clone);
    map_.Set(reference, copy);
    if (clone->GetType() == EPOT_Array || clone->GetType() == EPOT_Dictionary) pending_.push_back(std::move(clone));
    return copy;
  }

  // Stream data travels as it is stored, decrypted but still filtered. The source's own object
  // is left as it is (its data may be in use): the bytes are read through a clone of it. Data
  // built in memory and held decoded travels decoded and is compressed when the copy is written.
  std::shared_ptr<PDFObjectReference> TakeStream(const PDFObjectReference& reference, const PDFObjectStream& source) {
    const StreamState state = source.GetState();
    std::unique_ptr<PDFObjectStream> read;
    const PDFObjectStream* data = &source;
    if (state != StreamState::Decrypted && !(state == StreamState::Decoded && source.GetDataPosition() == 0)) {
      read = CloneAs(source);
      read->SetReleasable(true);
      if (!from_.EnsureStreamDecrypted(*read)) {
        // Unreadable data: the copy goes on without it.
        return to_.AddIndirectObject(std::make_shared<PDFObjectNull>());
      }
      data = read.get();
    }
    std::shared_ptr<PDFObjectStream> copy = CopyStreamEntries(source);
    copy->SetData(data->GetBuffer());
    copy->SetState(data->GetState() == StreamState::Decoded ? StreamState::Decoded : StreamState::Decrypted);
    copy->SetLength(static_cast<std::int64_t>(data->GetBuffer().size()));
    copy->SetReleasable(false);
    std::shared_ptr<PDFObjectReference> target = to_.AddIndirectObject(copy);
    map_.Set(reference, target);
    pending_.push_back(std::move(copy));
    return target;
  }

  static std::shared_ptr<PDFObjectStream> CopyStreamEntries(const PDFObjectStream& source) {
    auto copy = std::make_shared<PDFObjectStream>();
    const StreamEntries& from = source.GetEntries();
    StreamEntries& to = copy->GetEntries();
    to.filterName = CloneAs(from.filterName);
    to.filterArray = CloneAs(from.filterArray);
    to.filterRef = CloneAs(from.filterRef);
    to.decodeParmsDict = CloneAs(from.decodeParmsDict);
    to.decodeParmsArray = CloneAs(from.decodeParmsArray);
    to.decodeParmsRef = CloneAs(from.decodeParmsRef);
    to.fileSpec = CloneAs(from.fileSpec);
    to.fFilterName = CloneAs(from.fFilterName);
    to.fFilterArray = CloneAs(from.fFilterArray);
    to.fDecodeParmsDict = CloneAs(from.fDecodeParmsDict);
    to.fDecodeParmsArray = CloneAs(from.fDecodeParmsArray);
    to.dl = from.dl;
    for (const auto& [key, value] : source.GetOtherEntries()) copy->Set(key, *value);
    return copy;
  }

  void RewriteStream(PDFObjectStream& stream) {
    StreamEntries& entries = stream.GetEntries();
    const auto replace = [this](std::unique_ptr<PDFObjectReference>& slot) {
      if (slot) slot = CloneAs(*Take(*slot));
    };
    replace(entries.filterRef);
    replace(entries.decodeParmsRef);
    replace(entries.fileSpec);
    for (PDFObject* value :
         {static_cast<PDFObject*>(entries.filterArray.get()), static_cast<PDFObject*>(entries.decodeParmsDict.get()),
          static_cast<PDFObject*>(entries.decodeParmsArray.get()), static_cast<PDFObject*>(entries.fFilterArray.get()),
          static_cast<PDFObject*>(entries.fDecodeParmsDict.get()),
          static_cast<PDFObject*>(entries.fDecodeParmsArray.get())}) {
      if (value) Rewrite(*value);
    }
    for (const auto& [key, value] : stream.GetOtherEntries()) {
      if (value->GetType() == EPOT_Reference) {
        stream.Set(key, CloneAs(*Take(static_cast<const PDFObjectReference&>(*value))));
      } else {
        Rewrite(*value);
      }
    }
  }

  // Every reference inside a copied array or dictionary, at any depth, names the copy.
  void Rewrite(PDFObject& object) {
    if (object.GetType() == EPOT_Array) {
      auto& array = static_cast<PDFObjectArray&>(object);
      for (std::size_t i = 0; i < array.Size(); ++i) {
        PDFObject* item = array.Get(i);
        if (item->GetType() == EPOT_Reference) {
          array.Set(i, CloneAs(*Take(static_cast<const PDFObjectReference&>(*item))));
        } else {
          Rewrite(*item);
        }
      }
    } else if (object.GetType() == EPOT_Dictionary) {
      auto& dictionary = static_cast<PDFObjectDictionary&>(object);
      for (const auto& [key, value] : dictionary) {
        if (value->GetType() == EPOT_Reference) {
          dictionary.Set(key, CloneAs(*Take(static_cast<const PDFObjectReference&>(*value))));
        } else {
          Rewrite(*value);
        }
      }
    }
  }

  PDFFile& from_;
  PDFFile& to_;
  ReferenceMap& map_;
  std::deque<std::shared_ptr<PDFObject>> pending_;
};

}  // namespace

std::shared_ptr<PDFObjectReference> Document::CloneExternalObject(Document& source, const PDFObjectReference& reference,
                                                                  ReferenceMap& map) {
  PDFFile::AccessGuard access(source.GetPDFFile());
  return ExternalCopy(source.GetPDFFile(), *file_, map).Run(reference);
}

std::unique_ptr<PDFObject> Document::CloneExternalValue(Document& source, const PDFObject& value, ReferenceMap& map) {
  PDFFile::AccessGuard access(source.GetPDFFile());
  return ExternalCopy(source.GetPDFFile(), *file_, map).RunValue(value);
}

}  // namespace Core
