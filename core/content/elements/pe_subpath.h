#pragma once
// The path of a vector image: every construction element in order, and a closed flag that stands
// for an implicit close at the very end.
#include <memory>
#include <vector>

#include "core/content/elements/path_element.h"

namespace Core {

class CPE_Subpath : public CPath_Element {
 public:
  CPE_Subpath() = default;
  CPE_Subpath(const CPE_Subpath& other);
  CPE_Subpath& operator=(const CPE_Subpath&) = delete;

  // Emits every child, then ends the open figure: closed when the flag is set or `closeLast`
  // asks for it (a painting operator that closes), so that drawing leaves the model as it is.
  void Emit(const Graphics::Matrix& device, Graphics::GeometrySink& sink, bool closeLast, bool snapRects = true) const;
  void AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink, PathCursor& cursor) const override;
  void Write(OutputBuffer& out) const override;
  std::unique_ptr<CPath_Element> Clone() const override;
  void Accept(BaseVectorVisitor& visitor) const override;
  bool IsEqual(const CPath_Element& other) const override;
  void CollectPoints(std::vector<Math::Point>& points) const override;

  // Appends unless the subpath is closed (the element is dropped then).
  void AddElement(std::unique_ptr<CPath_Element> element);
  void SetClosed(bool closed) { closed_ = closed; }
  bool IsClosed() const { return closed_; }
  // The point of the first move; (0, 0) when there is none.
  Math::Point GetStartPoint() const;
  std::size_t GetCount() const { return elements_.size(); }
  const CPath_Element& GetElement(std::size_t index) const { return *elements_.at(index); }

 private:
  std::vector<std::unique_ptr<CPath_Element>> elements_;
  bool closed_ = false;
};

}  // namespace Core
