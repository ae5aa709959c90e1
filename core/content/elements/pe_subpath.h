#pragma once
// The path of a vector image: every construction element in order, and a closed flag that stands
// for an implicit close at the very end.
//
// A page holds thousands of paths, so the elements are kept as operator codes (in runs of one code)
// and one array of coordinates rather than an object each; the element objects that GetElement
// and Accept hand out are made once, on first demand, and keep their identity from then on.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/content/elements/path_element.h"
#include "core/content/elements/path_values.h"

namespace Core {

class CPE_Subpath : public CPath_Element {
 public:
  // The operator codes of the array; Other stands for an element kept as an object of its own (a
  // nested subpath).
  enum class Operator : std::uint8_t { Move, Line, Rect, CCurve, VCurve, YCurve, Close, Other };

  CPE_Subpath() = default;
  CPE_Subpath(const CPE_Subpath& other);
  CPE_Subpath(CPE_Subpath&& other) noexcept;
  CPE_Subpath& operator=(const CPE_Subpath&) = delete;
  CPE_Subpath& operator=(CPE_Subpath&& other) noexcept;
  ~CPE_Subpath() override;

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
  // The same for an element given by its operator and coordinates (as many as it takes). A move
  // right after a move takes its place: a start point alone draws nothing, and a page of millions
  // of them keeps one.
  void AddElement(Operator op, const float* values);
  void SetClosed(bool closed) { closed_ = closed; }
  bool IsClosed() const { return closed_; }
  // The point of the first move; (0, 0) when there is none.
  Math::Point GetStartPoint() const;
  std::size_t GetCount() const { return count_; }
  const CPath_Element& GetElement(std::size_t index) const;
  // Once a path is complete: gives back what it holds beyond its elements and packs its
  // coordinates where that is exact (they read back as the very same floats).
  void ShrinkToFit();

 private:
  struct Elements;
  struct Extras;

  // The operator codes in runs of one code, a byte a run: the code in the low bits, the run's
  // length less one above them. A short path's runs are held in place.
  class Runs {
   public:
    Runs() = default;
    Runs(const Runs& other);
    Runs(Runs&& other) noexcept;
    Runs& operator=(const Runs&) = delete;
    Runs& operator=(Runs&& other) noexcept;
    ~Runs() { Release(); }

    std::size_t size() const { return size_; }
    const std::uint8_t* data() const { return OnHeap() ? heap_ : inPlace_; }
    // The code of the last run; the path has elements.
    Operator Last() const;
    void Add(Operator op);
    void ShrinkToFit();
    bool operator==(const Runs& other) const;

   private:
    static constexpr std::uint32_t kInPlace = 8;

    bool OnHeap() const { return capacity_ > kInPlace; }
    void Release();
    void Reserve(std::size_t capacity);

    union {
      std::uint8_t inPlace_[kInPlace];
      std::uint8_t* heap_;
    };
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInPlace;
  };

  // Calls `visit` with each element in order, leaves made on the stack.
  template <class Visit>
  void ForEach(Visit&& visit) const;
  const Elements& Made() const;
  // What the path holds besides its values, made when first needed: by a reader of the elements,
  // who may be one of several threads, or by the path's builder.
  Extras& SharedExtras() const;
  Extras& OwnExtras();
  void DropExtras();

  // Every element's operator code, and their coordinates in the same order.
  Runs codes_;
  PathValues values_;
  // The elements of code Other and the element objects handed out; null for nearly every path.
  mutable std::atomic<Extras*> extras_{nullptr};
  std::uint32_t count_ = 0;
  bool closed_ = false;
};

}  // namespace Core
