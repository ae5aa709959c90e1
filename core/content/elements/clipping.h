#pragma once
// A clipping path as the list of clip objects in the order they were added; the clip is their
// intersection. A list is never changed once elements hold it: adding a clip makes a new list,
// which shares the old one as its beginning rather than copying it, so that a run of nested clips
// costs one node each (a copy per level made such a run quadratic in time and memory).
#include <memory>
#include <vector>

#include "common/math/rectangle.h"

namespace Core {

class CClip_Object;
class DrawContext;
class OutputBuffer;
class PageRepository;
class PDFFile;

class CClipping {
 public:
  CClipping() = default;
  CClipping(const CClipping&) = default;
  CClipping& operator=(const CClipping&) = delete;
  // Releases a long shared beginning node by node, not by recursion.
  ~CClipping();

  std::unique_ptr<CClipping> Clone() const { return std::make_unique<CClipping>(*this); }
  // A copy of `base` (none: an empty list) with the clip appended.
  static std::shared_ptr<CClipping> With(const std::shared_ptr<CClipping>& base, std::shared_ptr<CClip_Object> clip);

  void AddClip(std::shared_ptr<CClip_Object> clip);
  // The intersection of the clips' boxes; empty for an empty list or disjoint clips.
  Math::Rectangle GetBoundingBox() const;
  // Every clip's Apply in order, stopping once `cancel` is set.
  void Apply(const DrawContext& context, const bool& cancel) const;
  void Write(OutputBuffer& out, PageRepository& resources, PDFFile* file) const;
  void DrawClips(const DrawContext& context) const;

  std::size_t GetCount() const { return baseCount_ + clips_.size(); }
  // In the order added; throws std::out_of_range past the end. Walks the shared beginning: to
  // visit every clip, Clips is linear where a loop over GetClip is not.
  const std::shared_ptr<CClip_Object>& GetClip(std::size_t index) const;
  // Every clip, in the order added.
  std::vector<std::shared_ptr<CClip_Object>> Clips() const;

 private:
  // The first baseCount_ clips are base_'s (its first ones, should it have grown since).
  std::shared_ptr<const CClipping> base_;
  std::size_t baseCount_ = 0;
  std::vector<std::shared_ptr<CClip_Object>> clips_;
};

}  // namespace Core
