#pragma once
// Base of every named page resource: external graphics states, colour spaces, patterns,
// shadings, XObjects, fonts and optional-content properties. A resource loads once from its PDF
// object, remembers the reference it came from, can let go of its loaded data and load it again
// from that reference, and writes itself back as the object that stands for it in a resource
// dictionary.
//
// A kind derives from it, passes its kind code (resource_kind.h) to the constructor and fills in
// DoLoad, DoSave and DoUnload. The document's repository (core/document/document/repository.h)
// shares one instance per indirect object and decides when data is dropped and reloaded; a
// resource has no lock of its own.

#include <cstdint>
#include <memory>

#include "core/document/document/repository_resource.h"
#include "core/document/document/resource_kind.h"

namespace Core {

class PDFObject;
class PDFObjectReference;

class Resource : public IRepositoryResource {
 public:
  ~Resource() override;
  Resource(const Resource&) = delete;
  Resource& operator=(const Resource&) = delete;

  std::int32_t GetKind() const override { return kind_; }
  bool IsLoaded() const override { return loaded_; }
  const PDFObjectReference* GetReference() const override { return reference_.get(); }
  void SetReference(const PDFObjectReference* reference) override;
  // Loads again from the reference when not loaded. A std::runtime_error while loading leaves
  // the resource unloaded, keeping its reference (it is still saved as that reference), and
  // later reloads do nothing.
  void Reload(Repository& repository) override;
  // When loaded and a reference is known: DoUnload and not loaded. A resource without a
  // reference keeps its data (it could not load it again).
  void Release() override;

  // Loads from the object: a reference is kept as the resource's own and resolved through the
  // repository's file; a direct object is kept as a copy, which DoLoad reads. Nothing when
  // already loaded. Exceptions of DoLoad reach the caller and leave the resource unloaded.
  virtual void Load(const PDFObject* object, Repository* repository);
  // The object that stands for the resource in a resource dictionary, owned by the caller.
  // An unloaded resource answers its reference; a kind that writes nothing for a resource made
  // from a direct object gets a copy of that object, so inline resources survive a save. A
  // reference answered becomes the resource's own.
  virtual std::unique_ptr<PDFObject> Save(Repository* repository);

  // A new copy of the own reference, or null.
  std::unique_ptr<PDFObjectReference> CloneReference() const;
  // The copy of the direct object the resource was loaded from; null for one loaded through a
  // reference.
  const PDFObject* GetDirectObject() const { return direct_.get(); }
  bool HasReloadFailed() const { return reloadFailed_; }

 protected:
  explicit Resource(std::int32_t kind) : kind_(kind) {}

  // Reads the kind's dictionary, array or stream (resolved; owned by the file's object table or,
  // for a direct object, by this resource).
  virtual void DoLoad(const PDFObject& object, Repository* repository) = 0;
  // The object that stands for the resource: its own reference (CloneReference), a new indirect
  // object's reference, a direct object, or null for nothing to write.
  virtual std::unique_ptr<PDFObject> DoSave(Repository* repository) = 0;
  // Drops everything DoLoad built, so that a later load starts clean.
  virtual void DoUnload() = 0;

 private:
  bool loaded_ = false;
  std::unique_ptr<PDFObjectReference> reference_;
  std::int32_t kind_;
  // Reserved; every kind constructs it as 0.
  std::int32_t reserved_ = 0;
  std::unique_ptr<PDFObject> direct_;
  bool reloadFailed_ = false;
};

}  // namespace Core
