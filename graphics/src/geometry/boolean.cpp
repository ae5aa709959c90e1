#include "geometry/boolean.h"

#include <algorithm>
#include <utility>

namespace Graphics {

using BooleanExact::Cross;
using BooleanExact::Int128;
using BooleanExact::IntVector;

Boolean::Boolean(float tolerance, CombineMode::Enum mode, std::shared_ptr<GeometrySink> target)
    : Scanner(tolerance), mode_(mode), target_(std::move(target)) {}

void Boolean::EndGeometry() {
  if (!IsCollecting()) return;
  if (++ended_ < 2) return;
  StopCollecting();
  Sweep();
  EmitContours();
}

bool Boolean::InResult(const std::int32_t winding[2]) const {
  const bool a = IsInside(0, winding[0]);
  const bool b = IsInside(1, winding[1]);
  switch (mode_) {
    case CombineMode::Intersect: return a && b;
    case CombineMode::Union: return a || b;
    case CombineMode::Xor: return a != b;
    case CombineMode::Exclude: return a && !b;
    case CombineMode::ReverseExclude: return b && !a;
  }
  return false;
}

void Boolean::ProcessEvent(const Event& event) {
  std::int32_t vertex = -1;
  const auto here = [&] {
    if (vertex < 0) {
      vertex = static_cast<std::int32_t>(vertices_.size());
      vertices_.push_back(ToOutput(event.point));
    }
    return vertex;
  };

  // Boundary pieces that end here are complete.
  for (Edge* e : event.arriving) {
    if (e->pieceResult == 0) continue;
    const IntVector d = e->Direction();
    if (e->pieceResult > 0) {
      pieces_.push_back({e->pieceVertex, here(), d});
    } else {
      pieces_.push_back({here(), e->pieceVertex, {-d.x, -d.y}});
    }
    e->pieceResult = 0;
  }

  // A new piece is a boundary when the result lies on one side of it only; it runs so that the
  // result is on its left. A run of coincident edges is one piece, held by its last edge.
  std::size_t runStart = 0;
  const auto& leaving = event.leaving;
  for (std::size_t i = 0; i < leaving.size(); ++i) {
    Edge* e = leaving[i];
    if (i > 0 && !leaving[i - 1]->coincidentWithNext) runStart = i;
    e->pieceResult = 0;
    if (e->coincidentWithNext) continue;
    const bool left = InResult(leaving[runStart]->leftWinding);
    const bool right = InResult(e->rightWinding);
    if (left == right) continue;
    e->pieceResult = left ? 1 : -1;
    e->pieceVertex = here();
  }
}

void Boolean::EmitContours() {
  const std::size_t count = pieces_.size();
  if (count == 0) return;

  // Every piece end at each vertex, with its direction away from the vertex.
  struct End {
    std::int32_t vertex;
    std::int32_t piece;
    bool outgoing;
    IntVector away;
  };
  std::vector<End> ends;
  ends.reserve(2 * count);
  for (std::size_t i = 0; i < count; ++i) {
    const Piece& piece = pieces_[i];
    const auto index = static_cast<std::int32_t>(i);
    ends.push_back({piece.from, index, true, piece.direction});
    ends.push_back({piece.to, index, false, {-piece.direction.x, -piece.direction.y}});
  }
  std::sort(ends.begin(), ends.end(), [](const End& l, const End& r) {
    if (l.vertex != r.vertex) return l.vertex < r.vertex;
    return BooleanExact::AngleLess(l.away, r.away);
  });

  // Around a vertex the result and its outside alternate between the piece ends. A contour that
  // arrives along a piece leaves along the next outgoing piece clockwise from it, which closes
  // the sector of the result on its left: contours touching at a vertex stay apart.
  std::vector<std::int32_t> next(count, -1);
  std::vector<bool> taken(count, false);
  for (std::size_t begin = 0; begin < ends.size();) {
    std::size_t end = begin;
    while (end < ends.size() && ends[end].vertex == ends[begin].vertex) ++end;
    const std::size_t n = end - begin;
    for (std::size_t i = 0; i < n; ++i) {
      const End& arriving = ends[begin + i];
      if (arriving.outgoing) continue;
      for (std::size_t k = 1; k < n; ++k) {
        const End& candidate = ends[begin + (i + n - k) % n];
        if (!candidate.outgoing || taken[static_cast<std::size_t>(candidate.piece)]) continue;
        next[static_cast<std::size_t>(arriving.piece)] = candidate.piece;
        taken[static_cast<std::size_t>(candidate.piece)] = true;
        break;
      }
    }
    begin = end;
  }

  std::vector<bool> emitted(count, false);
  std::vector<std::int32_t> contour;
  for (std::size_t i = 0; i < count; ++i) {
    if (emitted[i]) continue;
    contour.clear();
    for (auto k = static_cast<std::int32_t>(i); k >= 0 && !emitted[static_cast<std::size_t>(k)];
         k = next[static_cast<std::size_t>(k)]) {
      emitted[static_cast<std::size_t>(k)] = true;
      contour.push_back(k);
    }
    // A vertex where the contour runs straight on is left out.
    bool begun = false;
    const std::size_t m = contour.size();
    for (std::size_t j = 0; j < m; ++j) {
      const Piece& in = pieces_[static_cast<std::size_t>(contour[(j + m - 1) % m])];
      const Piece& out = pieces_[static_cast<std::size_t>(contour[j])];
      const bool straight =
          Cross(in.direction, out.direction) == 0 && static_cast<Int128>(in.direction.x) * out.direction.x +
                                                             static_cast<Int128>(in.direction.y) * out.direction.y >
                                                         0;
      if (straight && m > 2) continue;
      const Point<float>& p = vertices_[static_cast<std::size_t>(out.from)];
      if (begun) {
        target_->LineTo(p);
      } else {
        target_->BeginFigure(p);
        begun = true;
      }
    }
    if (begun) target_->EndFigureClose();
  }
}

}  // namespace Graphics
