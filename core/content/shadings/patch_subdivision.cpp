/*
 * Approximates curved patches by flat cells without evaluating the surface again. Add derives the
 * corners, second differences and twist terms of a root cell from the 16 control points, then
 * works through a stack of cells. SplitU and SplitV compute the halves of a cell from its own
 * fields alone, and colour values are averaged alongside. A cell that needs no more halving, or
 * may have none, is written to the strip. The count of final cells runs on from one Add to the
 * next.
 */
#include "core/content/shadings/patch_subdivision.h"

#include <cmath>
#include <memory_resource>

namespace Core {
namespace {

struct Vec {
  double x = 0, y = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
Vec operator/(Vec a, double s) { return {a.x / s, a.y / s}; }

// Not-a-number exceeds every tolerance.
bool Exceeds(Vec v) {
  return !(std::fabs(v.x) <= PatchSubdivision::kTolerance && std::fabs(v.y) <= PatchSubdivision::kTolerance);
}

using Colors = std::array<float, MeshLayout::kMaxColorValues>;

// Corners run around the cell: 0 to 1 and 3 to 2 go along v, 0 to 3 and 1 to 2 along u. The other
// arrays use the same corner numbers, so a split has to rearrange all of them alike.
struct Cell {
  Vec c[4];  // corners
  Vec d[4];  // second differences along u
  Vec e[4];  // second differences along v
  Vec t[4];  // twist terms
  Colors color[4];
  int uCount = 0;
  int vCount = 0;
  int depth = 0;
};

Colors Mean(const Colors& a, const Colors& b, std::int32_t n) {
  // Values from n on stay 0.
  Colors m{};
  for (std::int32_t k = 0; k < n; ++k)
    m[static_cast<std::size_t>(k)] = (a[static_cast<std::size_t>(k)] + b[static_cast<std::size_t>(k)]) / 2;
  return m;
}

// Halves the cell across u. The first half keeps corners 0 and 1, the second keeps 2 and 3, and
// both get the same new points m03 and m12, so they meet without a gap. Halving the range divides
// a second difference by 4: one of 8 pixels becomes 2, then 0.5, which no longer exceeds the
// tolerance.
void SplitU(const Cell& s, Cell& first, Cell& second, std::int32_t n) {
  const bool at03 = Exceeds(s.d[0]) || Exceeds(s.d[3]);
  const bool at12 = Exceeds(s.d[1]) || Exceeds(s.d[2]);
  // The corrected mean is the cubic's own midpoint: for control values 0, 0, 0, 1 the second
  // differences are 0 and 3, and 0.5 - 3/8 = 0.125. An edge within the tolerance gets the plain
  // mean instead, a point on its straight line, so a neighbour that leaves this edge whole still
  // meets it.
  const Vec m03 = (s.c[0] + s.c[3]) / 2 - (at03 ? (s.d[0] + s.d[3]) / 8 : Vec{});
  const Vec m12 = (s.c[1] + s.c[2]) / 2 - (at12 ? (s.d[1] + s.d[2]) / 8 : Vec{});
  const Vec e03 = (s.e[0] + s.e[3]) / 2 - (at03 ? (s.t[0] + s.t[3]) / 16 : Vec{});
  const Vec e12 = (s.e[1] + s.e[2]) / 2 - (at12 ? (s.t[1] + s.t[2]) / 16 : Vec{});
  const Colors c03 = Mean(s.color[0], s.color[3], n);
  const Colors c12 = Mean(s.color[1], s.color[2], n);
  // A cubic's second difference changes linearly, so in the middle it is the mean of the ends; a
  // further division by 4 for the half range makes 8.
  const Vec d12 = (s.d[1] + s.d[2]) / 8, d03 = (s.d[0] + s.d[3]) / 8;
  const Vec t12 = (s.t[1] + s.t[2]) / 16, t03 = (s.t[0] + s.t[3]) / 16;
  first = Cell{{s.c[0], s.c[1], m12, m03},
               {s.d[0] / 4, s.d[1] / 4, d12, d03},
               {s.e[0], s.e[1], e12, e03},
               {s.t[0] / 4, s.t[1] / 4, t12, t03},
               {s.color[0], s.color[1], c12, c03}};
  second = Cell{{m03, m12, s.c[2], s.c[3]},
                {d03, d12, s.d[2] / 4, s.d[3] / 4},
                {e03, e12, s.e[2], s.e[3]},
                {t03, t12, s.t[2] / 4, s.t[3] / 4},
                {c03, c12, s.color[2], s.color[3]}};
  // Stops at 0, since splits for curvature or twist go on after the forced ones.
  first.uCount = second.uCount = s.uCount > 0 ? s.uCount - 1 : 0;
  first.vCount = second.vCount = s.vCount;
  first.depth = second.depth = s.depth + 1;
}

// The counterpart of SplitU across v: it pairs corners 0 with 1 and 3 with 2, and e takes the part
// of d.
void SplitV(const Cell& s, Cell& first, Cell& second, std::int32_t n) {
  const bool at01 = Exceeds(s.e[0]) || Exceeds(s.e[1]);
  const bool at32 = Exceeds(s.e[3]) || Exceeds(s.e[2]);
  const Vec m01 = (s.c[0] + s.c[1]) / 2 - (at01 ? (s.e[0] + s.e[1]) / 8 : Vec{});
  const Vec m32 = (s.c[3] + s.c[2]) / 2 - (at32 ? (s.e[3] + s.e[2]) / 8 : Vec{});
  const Vec d01 = (s.d[0] + s.d[1]) / 2 - (at01 ? (s.t[0] + s.t[1]) / 16 : Vec{});
  const Vec d32 = (s.d[3] + s.d[2]) / 2 - (at32 ? (s.t[3] + s.t[2]) / 16 : Vec{});
  const Colors c01 = Mean(s.color[0], s.color[1], n);
  const Colors c32 = Mean(s.color[3], s.color[2], n);
  const Vec e01 = (s.e[0] + s.e[1]) / 8, e32 = (s.e[3] + s.e[2]) / 8;
  const Vec t01 = (s.t[0] + s.t[1]) / 16, t32 = (s.t[3] + s.t[2]) / 16;
  first = Cell{{s.c[0], m01, m32, s.c[3]},
               {s.d[0], d01, d32, s.d[3]},
               {s.e[0] / 4, e01, e32, s.e[3] / 4},
               {s.t[0] / 4, t01, t32, s.t[3] / 4},
               {s.color[0], c01, c32, s.color[3]}};
  second = Cell{{m01, s.c[1], s.c[2], m32},
                {d01, s.d[1], s.d[2], d32},
                {e01, s.e[1] / 4, s.e[2] / 4, e32},
                {t01, s.t[1] / 4, s.t[2] / 4, t32},
                {c01, s.color[1], s.color[2], c32}};
  first.vCount = second.vCount = s.vCount > 0 ? s.vCount - 1 : 0;
  first.uCount = second.uCount = s.uCount;
  first.depth = second.depth = s.depth + 1;
}

}  // namespace

PatchSubdivision::PatchSubdivision(std::int32_t valuesPerVertex, std::function<std::uint32_t(const float*)> colorOf)
    : valuesPerVertex_(valuesPerVertex), colorOf_(std::move(colorOf)) {}

void PatchSubdivision::Add(const DevicePatch& patch, std::vector<Graphics::Vertex>& strip) {
  // Checked before any splitting, because a value that is not a number would exceed the tolerance
  // after every halving and drive the cells down to kMaxDepth.
  for (const double value : patch.points) {
    if (!std::isfinite(value)) return;
  }
  auto p = [&](int i, int j) {
    // Each point takes two numbers: P(1, 2) is at 12 and 13.
    return Vec{patch.points[static_cast<std::size_t>(2 * (4 * i + j))],
               patch.points[static_cast<std::size_t>(2 * (4 * i + j) + 1)]};
  };
  // This is half the second derivative of a cubic at its end, the scale that the division by 8 in
  // the splits relies on.
  auto second = [](Vec a, Vec b, Vec c) { return (a - b * 2 + c) * 3; };
  // Takes second differences along v in three rows, then their second difference along u. Corner
  // (1, 1) uses P(1, 1) to P(3, 3).
  auto twist = [&](int i0, int j0) {
    auto r = [&](int i) { return p(i, j0) * 6 - p(i, j0 + 1) * 12 + p(i, j0 + 2) * 6; };
    return r(i0) * 3 - r(i0 + 1) * 6 + r(i0 + 2) * 3;
  };

  // The pool lives for this patch only: a first block of 32 cells, each further block larger.
  std::array<std::byte, 32 * sizeof(Cell)> initial;
  // Declared before the stack, which must be destroyed first because its cells live in this
  // memory.
  std::pmr::monotonic_buffer_resource pool(initial.data(), initial.size());
  std::pmr::vector<Cell> stack(&pool);

  Cell root;
  root.c[0] = p(0, 0), root.c[1] = p(0, 3), root.c[2] = p(3, 3), root.c[3] = p(3, 0);
  root.d[0] = second(p(0, 0), p(1, 0), p(2, 0));
  root.d[1] = second(p(0, 3), p(1, 3), p(2, 3));
  root.d[2] = second(p(1, 3), p(2, 3), p(3, 3));
  root.d[3] = second(p(1, 0), p(2, 0), p(3, 0));
  root.e[0] = second(p(0, 0), p(0, 1), p(0, 2));
  root.e[1] = second(p(0, 1), p(0, 2), p(0, 3));
  root.e[2] = second(p(3, 1), p(3, 2), p(3, 3));
  root.e[3] = second(p(3, 0), p(3, 1), p(3, 2));
  root.t[0] = twist(0, 0), root.t[1] = twist(0, 1), root.t[2] = twist(1, 1), root.t[3] = twist(1, 0);
  for (std::size_t k = 0; k < 4; ++k) root.color[k] = patch.colors[k];
  root.uCount = root.vCount = kForcedSplits;
  stack.push_back(root);

  // The function or colour space is applied to the averaged colour values of each final corner,
  // not to the patch corners before averaging, so colour changes inside a patch show.
  auto vertex = [&](const Vec& point, const Colors& color) {
    Graphics::Vertex v;
    v.point = Graphics::Point<float>(static_cast<float>(point.x), static_cast<float>(point.y));
    v.color = Graphics::Color(colorOf_(color.data()));
    return v;
  };
  while (!stack.empty()) {
    const Cell cell = stack.back();
    stack.pop_back();
    // depth counts halvings in u and v together. As finalCells_ is not reset, a patch added after
    // the limit is reached gives a single cell, without even the forced splits.
    const bool bounded = cell.depth < kMaxDepth && finalCells_ < kMaxCells;
    const bool splitU =
        cell.uCount >= 1 || Exceeds(cell.d[0]) || Exceeds(cell.d[1]) || Exceeds(cell.d[2]) || Exceeds(cell.d[3]);
    // v waits until u needs no more splits, so each step halves one direction only.
    const bool splitV = !splitU && (cell.vCount >= 1 || Exceeds(cell.e[0]) || Exceeds(cell.e[1]) ||
                                    Exceeds(cell.e[2]) || Exceeds(cell.e[3]));
    // Edges can be flat while the inside still bends. Such a cell has splitV false and is
    // therefore halved in u.
    const bool twisted =
        !splitU && !splitV && (Exceeds(cell.t[0]) || Exceeds(cell.t[1]) || Exceeds(cell.t[2]) || Exceeds(cell.t[3]));
    if (bounded && (splitU || splitV || twisted)) {
      Cell first, last;
      if (splitV) {
        SplitV(cell, first, last, valuesPerVertex_);
      } else {
        SplitU(cell, first, last, valuesPerVertex_);
      }
      // The first half on top: depth first, in order.
      stack.push_back(last);
      stack.push_back(first);
      continue;
    }
    ++finalCells_;
    const Graphics::Vertex c0 = vertex(cell.c[0], cell.color[0]), c1 = vertex(cell.c[1], cell.color[1]);
    const Graphics::Vertex c2 = vertex(cell.c[2], cell.color[2]), c3 = vertex(cell.c[3], cell.color[3]);
    // The doubled c1 and c3 make each triangle that spans two cells repeat a point. With single
    // copies the strip would paint a triangle between them.
    strip.insert(strip.end(), {c1, c1, c0, c2, c3, c3});
  }
}

}  // namespace Core
