/*
 * Stores a path as run-length coded operator bytes plus one array of floats, and turns them back
 * into element objects on demand. Adding an element splits it into code and coordinates, or keeps
 * the object in Extras when it is no known leaf class. Drawing, writing and collecting points go
 * through ForEach, which builds leaves on the stack; GetElement goes through Made, which builds
 * lasting objects once. Codes, values, count and any made list must stay in step, so both
 * AddElement methods update them together. Const readers may race to create the lazy parts; a
 * builder needs the path to itself.
 */
#include "core/content/elements/pe_subpath.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <typeinfo>

#include "core/content/elements/base_vector_visitor.h"
#include "core/content/elements/pe_c_curve.h"
#include "core/content/elements/pe_closer.h"
#include "core/content/elements/pe_line.h"
#include "core/content/elements/pe_move.h"
#include "core/content/elements/pe_rect.h"
#include "core/content/elements/pe_v_curve.h"
#include "core/content/elements/pe_y_curve.h"
#include "core/objects/base/output_buffer.h"
#include "graphics/geometry_sink.h"

namespace Core {
namespace {

using SubpathOperator = CPE_Subpath::Operator;

// The coordinates each operator code takes, in code order.
constexpr int kValueCounts[] = {2, 2, 4, 6, 4, 4, 0, 0};

// Close and Other take no values, so a reader stays where it is for them.
int ValueCount(SubpathOperator op) { return kValueCounts[static_cast<int>(op)]; }

// A run's byte: the code in the low three bits, the run's length less one in the five above.
constexpr unsigned kSubpathRunCodeBits = 3;
constexpr std::uint8_t kSubpathRunCodeMask = (1u << kSubpathRunCodeBits) - 1;
// Five bits hold 0 to 31, so a run covers 1 to 32 elements and a 33rd equal code needs a new byte.
constexpr unsigned kSubpathLongestRun = 256u >> kSubpathRunCodeBits;

// The byte 17 is three lines: its low bits give 1, which is Line, and 17 >> 3 is 2, one less than
// the length.
SubpathOperator SubpathRunCode(std::uint8_t run) { return static_cast<SubpathOperator>(run & kSubpathRunCodeMask); }
unsigned SubpathRunLength(std::uint8_t run) { return (run >> kSubpathRunCodeBits) + 1u; }

// Calls `use` with the leaf of `op` made on the stack.
template <class Use>
void WithLeaf(SubpathOperator op, const float* v, Use&& use) {
  // The leaf is a temporary that dies when `use` returns, so `use` must clone it to keep it. Other
  // has no leaf and calls nothing.
  switch (op) {
    case SubpathOperator::Move: use(CPE_Move(v[0], v[1])); break;
    case SubpathOperator::Line: use(CPE_Line(v[0], v[1])); break;
    case SubpathOperator::Rect: use(CPE_Rect(v[0], v[1], v[2], v[3])); break;
    case SubpathOperator::CCurve: use(CPE_C_Curve(v[0], v[1], v[2], v[3], v[4], v[5])); break;
    case SubpathOperator::VCurve: use(CPE_V_Curve(v[0], v[1], v[2], v[3])); break;
    case SubpathOperator::YCurve: use(CPE_Y_Curve(v[0], v[1], v[2], v[3])); break;
    case SubpathOperator::Close: use(CPE_Closer()); break;
    case SubpathOperator::Other: break;
  }
}

// Clones the stack leaf to the heap; the result is null for Other, so callers handle that code
// themselves.
std::unique_ptr<CPath_Element> MakeLeaf(SubpathOperator op, const float* values) {
  std::unique_ptr<CPath_Element> made;
  WithLeaf(op, values, [&](const CPath_Element& leaf) { made = leaf.Clone(); });
  return made;
}

// The operator code of a leaf class and its coordinates; Other for any other element.
template <class Leaf, int N>
bool ReadLeaf(const CPath_Element& element, SubpathOperator code, SubpathOperator& op, float* values) {
  // The class must match exactly: an object of a class derived from Leaf would lose whatever it
  // adds if reduced to coordinates. On a mismatch op and values stay untouched.
  if (typeid(element) != typeid(Leaf)) return false;
  const auto& leaf = static_cast<const Leaf&>(element);
  for (int i = 0; i < N; ++i) values[i] = leaf.Get(i);
  op = code;
  return true;
}

SubpathOperator ReadElement(const CPath_Element& element, float* values) {
  SubpathOperator op = SubpathOperator::Other;
  if (ReadLeaf<CPE_Move, 2>(element, SubpathOperator::Move, op, values)) return op;
  if (ReadLeaf<CPE_Line, 2>(element, SubpathOperator::Line, op, values)) return op;
  if (ReadLeaf<CPE_Rect, 4>(element, SubpathOperator::Rect, op, values)) return op;
  if (ReadLeaf<CPE_C_Curve, 6>(element, SubpathOperator::CCurve, op, values)) return op;
  if (ReadLeaf<CPE_V_Curve, 4>(element, SubpathOperator::VCurve, op, values)) return op;
  if (ReadLeaf<CPE_Y_Curve, 4>(element, SubpathOperator::YCurve, op, values)) return op;
  ReadLeaf<CPE_Closer, 0>(element, SubpathOperator::Close, op, values);
  return op;
}

}  // namespace

// The element objects handed out: leaves made from the array, the others lent.
struct CPE_Subpath::Elements {
  std::vector<std::unique_ptr<CPath_Element>> made;
  // One pointer per element in path order, into `made` here or into Extras::others, so the index
  // is the element's place in the path.
  std::vector<const CPath_Element*> all;
};

// `others` follows the order of the Other codes, which is how a walk pairs them up. `made` stays
// null until element objects are first asked for; the destructor deletes it, hence no copying.
struct CPE_Subpath::Extras {
  std::vector<std::unique_ptr<CPath_Element>> others;
  std::atomic<Elements*> made{nullptr};

  Extras() = default;
  Extras(const Extras&) = delete;
  Extras& operator=(const Extras&) = delete;
  ~Extras() { delete made.load(); }
};

// Uses GetElement rather than ForEach, so the visitor receives the lasting objects and not stack
// leaves that vanish after each call.
void BaseVectorVisitor::VisitSubpath(const CPE_Subpath& element) {
  for (std::size_t i = 0; i < element.GetCount(); ++i) element.GetElement(i).Accept(*this);
}

CPE_Subpath::Runs::Runs(const Runs& other) {
  // size_ is still 0 here, so this just provides room; the size is set once the bytes are copied.
  Reserve(other.size_);
  std::copy(other.data(), other.data() + other.size_, OnHeap() ? heap_ : inPlace_);
  size_ = other.size_;
}

// The member initializers have already made this an empty in-place list, so the Release in the
// assignment frees nothing.
CPE_Subpath::Runs::Runs(Runs&& other) noexcept { *this = std::move(other); }

CPE_Subpath::Runs& CPE_Subpath::Runs::operator=(Runs&& other) noexcept {
  if (this == &other) return *this;
  Release();
  if (other.OnHeap()) {
    heap_ = other.heap_;
  } else {
    std::copy(other.inPlace_, other.inPlace_ + other.size_, inPlace_);
  }
  size_ = other.size_;
  capacity_ = other.capacity_;
  other.size_ = 0;
  // Marks the source as in place, so its destructor does not free the buffer taken over above.
  other.capacity_ = kInPlace;
  return *this;
}

void CPE_Subpath::Runs::Release() {
  if (OnHeap()) delete[] heap_;
  size_ = 0;
  capacity_ = kInPlace;
}

void CPE_Subpath::Runs::Reserve(std::size_t capacity) {
  // Never below the current size, so no run is cut off.
  capacity = std::max<std::size_t>(capacity, size_);
  if (capacity <= kInPlace) {
    if (!OnHeap()) return;
    // heap_ and inPlace_ share the same bytes: the pointer must be saved before the copy
    // overwrites it.
    std::uint8_t* held = heap_;
    std::copy(held, held + size_, inPlace_);
    delete[] held;
    capacity_ = kInPlace;
    return;
  }
  auto made = std::make_unique<std::uint8_t[]>(capacity);
  // The old runs are copied before heap_ is written, since that write would overwrite runs held in
  // place. An allocation that throws leaves the list unchanged.
  std::copy(data(), data() + size_, made.get());
  if (OnHeap()) delete[] heap_;
  heap_ = made.release();
  capacity_ = static_cast<std::uint32_t>(capacity);
}

SubpathOperator CPE_Subpath::Runs::Last() const { return SubpathRunCode(data()[size_ - 1]); }

void CPE_Subpath::Runs::Add(Operator op) {
  if (size_ > 0) {
    std::uint8_t& last = (OnHeap() ? heap_ : inPlace_)[size_ - 1];
    if (SubpathRunCode(last) == op && SubpathRunLength(last) < kSubpathLongestRun) {
      // Adding 8 raises the length bits by one and leaves the code alone: Line goes 1, 9, 17. The
      // check for a full run matters, as 249 + 8 would wrap round to 1, a run of one.
      last = static_cast<std::uint8_t>(last + (1u << kSubpathRunCodeBits));
      return;
    }
  }
  if (size_ == capacity_) {
    constexpr std::size_t kMostRuns = std::numeric_limits<std::uint32_t>::max();
    if (size_ == kMostRuns) throw std::length_error("a path too long to hold");
    // Capacity doubles, 8 to 16 to 32, held to what the 32-bit fields can count.
    Reserve(std::min(std::size_t{capacity_} * 2, kMostRuns));
  }
  (OnHeap() ? heap_ : inPlace_)[size_++] = static_cast<std::uint8_t>(op);
}

void CPE_Subpath::Runs::ShrinkToFit() {
  if (OnHeap() && capacity_ > size_) Reserve(size_);
}

bool CPE_Subpath::Runs::operator==(const Runs& other) const {
  // Add fills a run before it starts another, so equal sequences of codes have equal bytes.
  return size_ == other.size_ && std::equal(data(), data() + size_, other.data());
}

CPE_Subpath::CPE_Subpath(const CPE_Subpath& other)
    : CPath_Element(other), codes_(other.codes_), values_(other.values_), count_(other.count_), closed_(other.closed_) {
  const Extras* theirs = other.extras_.load(std::memory_order_acquire);
  // Only the elements kept as objects are cloned. The made list is not copied, because its
  // pointers belong to the other path; the copy builds its own when asked.
  if (theirs && !theirs->others.empty()) {
    Extras& mine = OwnExtras();
    mine.others.reserve(theirs->others.size());
    for (const auto& element : theirs->others) mine.others.push_back(element->Clone());
  }
}

CPE_Subpath::CPE_Subpath(CPE_Subpath&& other) noexcept
    : CPath_Element(other),
      codes_(std::move(other.codes_)),
      values_(std::move(other.values_)),
      extras_(other.extras_.exchange(nullptr)),
      count_(other.count_),
      closed_(other.closed_) {
  // The move emptied the source's runs, and its count must agree with them.
  other.count_ = 0;
}

CPE_Subpath& CPE_Subpath::operator=(CPE_Subpath&& other) noexcept {
  if (this == &other) return *this;
  DropExtras();
  codes_ = std::move(other.codes_);
  values_ = std::move(other.values_);
  extras_.store(other.extras_.exchange(nullptr));
  count_ = other.count_;
  closed_ = other.closed_;
  other.count_ = 0;
  return *this;
}

CPE_Subpath::~CPE_Subpath() { DropExtras(); }

void CPE_Subpath::DropExtras() { delete extras_.exchange(nullptr); }

CPE_Subpath::Extras& CPE_Subpath::OwnExtras() {
  // A relaxed load is enough because only the path's builder calls this, with no other thread at
  // work on the path. The release store below pairs with the acquire loads of later readers.
  if (Extras* held = extras_.load(std::memory_order_relaxed)) return *held;
  auto* made = new Extras;
  extras_.store(made, std::memory_order_release);
  return *made;
}

CPE_Subpath::Extras& CPE_Subpath::SharedExtras() const {
  if (Extras* held = extras_.load(std::memory_order_acquire)) return *held;
  auto made = std::make_unique<Extras>();
  // Readers on other threads may make them at the same time: the first one kept wins.
  Extras* expected = nullptr;
  // On success the atomic owns the object, so the unique_ptr lets go. On failure `expected` holds
  // the winner's pointer and the unique_ptr frees the loser's.
  if (extras_.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel)) return *made.release();
  return *expected;
}

template <class Visit>
void CPE_Subpath::ForEach(Visit&& visit) const {
  // Counts across runs, since separate runs of Other draw on the one `others` list.
  std::size_t other = 0;
  PathValues::Reader reader(values_);
  float scratch[6];
  const std::uint8_t* runs = codes_.data();
  for (std::size_t r = 0; r < codes_.size(); ++r) {
    // For a move, two lines and a close the runs are 0, 9 and 6: the reader hands out 2 values,
    // then 2 twice, then none.
    const SubpathOperator op = SubpathRunCode(runs[r]);
    const unsigned length = SubpathRunLength(runs[r]);
    if (op == SubpathOperator::Other) {
      const Extras& extras = *extras_.load(std::memory_order_acquire);
      for (unsigned i = 0; i < length; ++i) visit(*extras.others[other++]);
      continue;
    }
    const auto n = static_cast<std::size_t>(ValueCount(op));
    for (unsigned i = 0; i < length; ++i) WithLeaf(op, reader.Next(n, scratch), visit);
  }
}

const CPE_Subpath::Elements& CPE_Subpath::Made() const {
  Extras& extras = SharedExtras();
  // Once published the list is reused, which is what keeps an element's address the same from call
  // to call.
  if (const Elements* made = extras.made.load(std::memory_order_acquire)) return *made;
  auto made = std::make_unique<Elements>();
  made->all.reserve(count_);
  std::size_t other = 0;
  PathValues::Reader reader(values_);
  float scratch[6];
  const std::uint8_t* runs = codes_.data();
  for (std::size_t r = 0; r < codes_.size(); ++r) {
    const SubpathOperator op = SubpathRunCode(runs[r]);
    for (unsigned i = 0; i < SubpathRunLength(runs[r]); ++i) {
      if (op == SubpathOperator::Other) {
        made->all.push_back(extras.others[other++].get());
      } else {
        made->made.push_back(MakeLeaf(op, reader.Next(static_cast<std::size_t>(ValueCount(op)), scratch)));
        made->all.push_back(made->made.back().get());
      }
    }
  }
  // Readers on other threads may make them at the same time: the first one kept wins.
  Elements* expected = nullptr;
  // The losing thread drops its whole set of leaves and returns the winner's, so all threads see
  // the same objects.
  if (extras.made.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel)) return *made.release();
  return *expected;
}

// The first call makes objects for the whole path, later ones just look up. An index at or past
// the count throws std::out_of_range.
const CPath_Element& CPE_Subpath::GetElement(std::size_t index) const { return *Made().all.at(index); }

void CPE_Subpath::Emit(const Graphics::Matrix& device, Graphics::GeometrySink& sink, bool closeLast,
                       bool snapRects) const {
  PathCursor cursor;
  cursor.snapRects = snapRects;
  ForEach([&](const CPath_Element& element) { element.AddToGeometry(device, sink, cursor); });
  // Nothing is left to end when the path is empty or its last element, such as a rectangle or a
  // close, ended its own figure.
  if (!cursor.open) return;
  if (closed_ || closeLast) {
    sink.EndFigureClose();
  } else {
    sink.EndFigure();
  }
}

void CPE_Subpath::AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink,
                                PathCursor& cursor) const {
  // Works on the caller's cursor, so unlike Emit it can continue a figure begun before this
  // subpath and leave one open after it.
  ForEach([&](const CPath_Element& element) { element.AddToGeometry(device, sink, cursor); });
  if (closed_ && cursor.open) {
    sink.EndFigureClose();
    cursor.current = cursor.start;
    cursor.open = false;
  }
}

void CPE_Subpath::Write(OutputBuffer& out) const {
  ForEach([&](const CPath_Element& element) { element.Write(out); });
  // The flag is not an element, so its closing operator is written separately.
  if (closed_) out.WriteString("h\n");
}

std::unique_ptr<CPath_Element> CPE_Subpath::Clone() const { return std::make_unique<CPE_Subpath>(*this); }

void CPE_Subpath::Accept(BaseVectorVisitor& visitor) const { visitor.VisitSubpath(*this); }

bool CPE_Subpath::IsEqual(const CPath_Element& other) const {
  const auto* same = dynamic_cast<const CPE_Subpath*>(&other);
  // The cheap comparisons come first; values are compared as floats, so a path holding a NaN is
  // not equal even to itself.
  if (!same || same->closed_ != closed_ || same->count_ != count_ || !(same->codes_ == codes_) ||
      !(same->values_ == values_))
    return false;
  const Extras* mine = extras_.load(std::memory_order_acquire);
  // Extras may exist just for the made objects, which repeat the codes and values already
  // compared.
  if (!mine || mine->others.empty()) return true;
  // The same codes, so as many elements of their own on either side.
  const Extras& theirs = *same->extras_.load(std::memory_order_acquire);
  for (std::size_t i = 0; i < mine->others.size(); ++i) {
    if (!mine->others[i]->IsEqual(*theirs.others[i])) return false;
  }
  return true;
}

void CPE_Subpath::CollectPoints(std::vector<Math::Point>& points) const {
  ForEach([&](const CPath_Element& element) { element.CollectPoints(points); });
}

void CPE_Subpath::AddElement(std::unique_ptr<CPath_Element> element) {
  // A null element is ignored as well.
  if (closed_ || !element) return;
  float values[6];
  const SubpathOperator op = ReadElement(*element, values);
  if (op == SubpathOperator::Other) {
    Extras& extras = OwnExtras();
    extras.others.push_back(std::move(element));
    codes_.Add(op);
    ++count_;
    // The list holds the address of the element, not of its unique_ptr, so it stays valid when
    // `others` grows.
    if (Elements* made = extras.made.load(std::memory_order_relaxed)) made->all.push_back(extras.others.back().get());
    return;
  }
  AddElement(op, values);
}

void CPE_Subpath::AddElement(SubpathOperator op, const float* values) {
  if (closed_ || op == SubpathOperator::Other) return;
  Extras* extras = extras_.load(std::memory_order_relaxed);
  // Replacing is limited to paths without extras: a move already handed out as an object would
  // keep its old point. Moves to 1 1 and then 5 5 leave one move to 5 5, with the count still 1.
  if (op == SubpathOperator::Move && count_ > 0 && !extras && codes_.Last() == SubpathOperator::Move) {
    // The last element is that move, so its point ends the values.
    values_.Set(values_.size() - 2, values[0]);
    values_.Set(values_.size() - 1, values[1]);
    return;
  }
  values_.Append(values, static_cast<std::size_t>(ValueCount(op)));
  codes_.Add(op);
  ++count_;
  // If objects were already handed out, the list is extended rather than rebuilt, so earlier
  // references stay good.
  if (Elements* made = extras ? extras->made.load(std::memory_order_relaxed) : nullptr) {
    made->made.push_back(MakeLeaf(op, values));
    made->all.push_back(made->made.back().get());
  }
}

void CPE_Subpath::ShrinkToFit() {
  codes_.ShrinkToFit();
  values_.ShrinkToFit();
}

Math::Point CPE_Subpath::GetStartPoint() const {
  PathValues::Reader reader(values_);
  float scratch[6];
  const std::uint8_t* runs = codes_.data();
  for (std::size_t r = 0; r < codes_.size(); ++r) {
    const SubpathOperator op = SubpathRunCode(runs[r]);
    if (op == SubpathOperator::Move) {
      const float* point = reader.Next(2, scratch);
      return Math::Point(point[0], point[1]);
    }
    // Skips a whole run at once: two rectangles before the move pass over 8 values. Runs of Other
    // skip none, so a move inside a nested subpath is not found.
    reader.Skip(static_cast<std::size_t>(ValueCount(op)) * SubpathRunLength(runs[r]));
  }
  return Math::Point(0, 0);
}

}  // namespace Core
