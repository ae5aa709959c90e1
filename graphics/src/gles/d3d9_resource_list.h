#pragma once
// The resources of one device in three queues: permanent (never evicted), in use (evictable and
// touched inside a use level that is still open) and evictable (oldest first). Render targets
// open a use level while they draw, so what a draw uses cannot be evicted under it. A resource is
// in at most one queue; the links live in the resources, so queuing allocates nothing.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <boost/intrusive/list.hpp>
#include <cstdint>
#include <mutex>

#include "gles/d3d9_resource.h"

namespace Graphics {

class D3D9ResourceList {
 public:
  D3D9ResourceList() = default;
  D3D9ResourceList(const D3D9ResourceList&) = delete;
  D3D9ResourceList& operator=(const D3D9ResourceList&) = delete;
  // Releases what is still listed.
  ~D3D9ResourceList();

  // An evictable resource goes in use (and is touched), any other to the permanent queue.
  void Add(D3D9Resource* resource);
  void Remove(D3D9Resource* resource);
  // An evictable resource not yet stamped in the open levels moves to the end of the in-use
  // queue with the current level as its stamp; a stamped one stays where it is.
  void Touch(D3D9Resource* resource);
  void BeginUse();
  // The resources stamped at the level being closed (and those after them) become evictable,
  // most recently used last.
  void EndUse();
  void Renew();
  // Releases the most recently released evictable resource and unlists it; false when there is
  // none, so a creation that keeps running out of memory stops retrying.
  bool EvictOne();
  // Every listed resource releases its GL object (permanent, evictable, then in-use queue) and
  // leaves the list.
  void ReleaseAll();

  std::int32_t GetUseLevel() const;
  // Queue lengths, for tests.
  std::size_t PermanentCount() const;
  std::size_t InUseCount() const;
  std::size_t EvictableCount() const;

 private:
  using Queue = boost::intrusive::list<D3D9Resource, boost::intrusive::constant_time_size<false>>;

  mutable std::recursive_mutex lock_;
  std::int32_t useLevel_ = 0;
  Queue permanent_;
  Queue inUse_;
  Queue evictable_;
};

}  // namespace Graphics
