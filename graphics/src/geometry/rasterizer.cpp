/*
 * Scan-converts figures with eight sample rows to a pixel row. Points gather until their figure
 * closes and then become edges in fixed point; the sweep over these runs only in EndGeometry, so
 * calls must come as BeginGeometry, figures, EndGeometry. The sweep moves downwards with a list of
 * active edges in x order, from which the fill rule picks the spans of a row. Spans collect into
 * coverage for a pixel row, except where the sink accepts trapezoids and the edges stay far enough
 * apart to hand over whole pixel rows at once.
 */
#include "geometry/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/new_shared.h"
#include "geometry/flattener.h"

namespace Graphics {

namespace {

constexpr std::size_t kReservedPoints = 256;
// The largest value, so that the sweep never arrives at it and it has no effect as an operand of
// std::min.
constexpr std::int32_t kNoRow = std::numeric_limits<std::int32_t>::max();

// Division rounding toward minus infinity, for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // Integer division rounds toward zero, so negative inexact quotients need one less: -7 / 2 gives
  // -3 and becomes -4.
  if (a % b != 0 && a < 0) --q;
  return q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

}  // namespace

std::int32_t Rasterizer::ToFixed(float v) {
  // Exact in double precision: v - 0.5 and the product by 16 lose nothing for a float v.
  const double n = std::floor(16.0 * (static_cast<double>(v) - 0.5));
  std::int32_t i;
  // The limits are tested before the conversion because converting a double that is out of range
  // is undefined. A NaN fails both tests and ends at the lower limit. Within these limits a
  // difference of two coordinates, and 16 times it, fits in 32 bits, which AddEdge relies on.
  if (n >= 4194303.0) {
    i = 4194303;
  } else if (n >= -4194304.0) {
    i = static_cast<std::int32_t>(n);
  } else {
    i = -4194304;
  }
  // A pixel has 128 units, and the result is 128 v - 8 for a v on the 1/16 grid. The shift puts
  // sample row r, at (r + 0.5) / 8 pixels, on the round value 16 r. So v = 1 gives 120, and the
  // first sample row at or below it is 8, the first of pixel row 1.
  return 8 * i + 56;
}

void RasterEdge::SeekRow(std::int32_t row) {
  // X dy = xTop dy + (16 row - yTop) dx, and x = ceil(X / 16) = ceil(X dy / q).
  const std::int64_t a = static_cast<std::int64_t>(xTop) * dy + (16 * static_cast<std::int64_t>(row) - yTop) * dx;
  const std::int64_t c = CeilDiv(a, q);
  // x is the first sample column at or right of the edge, and error, from 0 to q - 1, is how far
  // it overshoots in parts of q. With xTop = yTop = 0, dx = 24, dy = 16 and row 1, a is 384 and q
  // 256: the exact 1.5 becomes x = 2 with error 128.
  x = static_cast<std::int32_t>(c);
  error = static_cast<std::int32_t>(c * q - a);
}

double RasterEdge::CrossingAt(double y) const {
  // Applies the mapping of ToFixed without its rounding; the return line undoes it, giving an
  // exact crossing in pixels instead of a sample column.
  const double fixedY = 128.0 * y - 8.0;
  const double fixedX = xTop + (fixedY - yTop) * static_cast<double>(dx) / static_cast<double>(dy);
  return (fixedX + 8.0) / 128.0;
}

// Members are initialised in the order the class declares them, so pool_ must be declared ahead of
// those that read from it. The clip's rows are widened to whole sample rows, with bottomRow_
// exclusive.
Rasterizer::Rasterizer(float left, float top, float right, float bottom, float tolerance,
                       std::shared_ptr<RasterizationSink> sink, std::shared_ptr<RasterizerPool> pool)
    : tolerance_(tolerance),
      pool_(pool ? std::move(pool) : NewShared<RasterizerPool>()),
      points_(pool_->points),
      clipLeft_(ToFixed(left)),
      clipRight_(ToFixed(right)),
      topRow_(ToFixed(top) >> 4),
      bottomRow_((ToFixed(bottom) + 15) >> 4),
      edges_(pool_->edges),
      rowHeads_(pool_->rowHeads),
      active_(pool_->active),
      merged_(pool_->merged),
      starting_(pool_->starting),
      coverage_(pool_->coverage),
      accumulator_(pool_->accumulator),
      sink_(std::move(sink)) {}

void Rasterizer::BeginGeometry() {
  // The extents start inside out, so that the first edge added sets all four.
  lowestRow_ = kNoRow;
  highestRow_ = std::numeric_limits<std::int32_t>::min();
  lowestX_ = std::numeric_limits<std::int32_t>::max();
  highestX_ = std::numeric_limits<std::int32_t>::min();
  points_.reserve(kReservedPoints);
  points_.clear();
  edges_.clear();
}

void Rasterizer::BeginFigure(const Point<float>& start) {
  // A figure left open counts as closed.
  if (!points_.empty()) EndFigureClose();
  start_ = start;
  current_ = start;
  points_.push_back({ToFixed(start.x), ToFixed(start.y)});
}

void Rasterizer::LineTo(const Point<float>& point) {
  // Without a begun figure the line is ignored. Distinct points may still fall on the same
  // fixed-point position; AddEdge drops the side between them.
  if (point == current_ || points_.empty()) return;
  points_.push_back({ToFixed(point.x), ToFixed(point.y)});
  current_ = point;
}

void Rasterizer::CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) {
  if (points_.empty()) return;
  Flattener flattener;
  flattener.Start(current_, control1, control2, end, tolerance_);
  Point<float> p;
  while (flattener.Next(&p)) LineTo(p);
  LineTo(end);
}

void Rasterizer::EndFigureClose() {
  if (points_.empty()) return;
  points_.push_back(points_.front());
  AddFigureEdges();
  points_.clear();
}

void Rasterizer::AddFigureEdges() {
  const std::size_t count = points_.size();
  FixedPoint from = points_[0];
  for (std::size_t i = 1; i < count; ++i) {
    const FixedPoint& p = points_[i];
    // The last point is never skipped, which keeps the outline closed. When a point is skipped,
    // from stays put, so the next side starts at the last point kept.
    if (i + 1 < count) {
      // Sides wholly left or right of the clip area merge into one: the winding inside it is
      // the same.
      const FixedPoint& next = points_[i + 1];
      if ((from.x <= clipLeft_ && p.x <= clipLeft_ && next.x <= clipLeft_) ||
          (from.x >= clipRight_ && p.x >= clipRight_ && next.x >= clipRight_)) {
        continue;
      }
    }
    AddEdge(from, p);
    from = p;
  }
}

void Rasterizer::AddEdge(const FixedPoint& a, const FixedPoint& b) {
  if (a.y == b.y) return;
  FixedPoint top = a;
  FixedPoint bottom = b;
  std::int32_t direction = 1;
  if (b.y < a.y) {
    std::swap(top, bottom);
    direction = -1;
  }
  // The edge covers the sample rows from its top up to, but not including, its bottom, so two
  // edges meeting on a row do not both count there. From y = -8 to 120 these are rows 0 to 7, one
  // whole pixel row. An edge from 8 to 16 reaches no row of its own and is dropped.
  const std::int32_t first = (top.y + 15) >> 4;
  std::int32_t end = (bottom.y + 15) >> 4;
  if (first == end || first >= bottomRow_ || end <= topRow_) return;
  end = std::min(end, bottomRow_);

  Edge edge;
  edge.firstRow = std::max(first, topRow_);
  edge.endRow = end;
  edge.direction = direction;
  edge.xTop = top.x;
  edge.yTop = top.y;
  edge.dx = bottom.x - top.x;
  edge.dy = bottom.y - top.y;
  // The move per row is split into whole columns and a remainder in parts of q. With dx = -24 and
  // dy = 16, step is -2 and remainder 128 of 256, together -1.5 columns.
  edge.step = static_cast<std::int32_t>(FloorDiv(edge.dx, edge.dy));
  edge.remainder = 16 * (edge.dx - edge.step * edge.dy);
  edge.q = 16 * edge.dy;
  edge.nextInRow = -1;
  // Jumps straight to the first row in use, so an edge starting far above the clip costs no
  // stepping.
  edge.SeekRow(edge.firstRow);
  edges_.push_back(edge);
  lowestRow_ = std::min(lowestRow_, edge.firstRow);
  highestRow_ = std::max(highestRow_, edge.endRow);
  lowestX_ = std::min({lowestX_, top.x, bottom.x});
  highestX_ = std::max({highestX_, top.x, bottom.x});
}

void Rasterizer::EndGeometry() {
  if (!points_.empty()) EndFigureClose();
  // Without edges the sink is not called at all.
  if (!edges_.empty()) Rasterize();
  edges_.clear();
  active_.clear();
  merged_.clear();
  starting_.clear();
}

void Rasterizer::Rasterize() {
  // Edges go into buckets by their first row: one list per row, threaded through the edges.
  const std::size_t count = edges_.size();
  rowHeads_.assign(static_cast<std::size_t>(highestRow_ - lowestRow_), -1);
  // Going backwards and inserting at the head leaves each list in the order in which its edges
  // were added.
  for (std::size_t i = count; i-- > 0;) {
    Edge& edge = edges_[i];
    std::int32_t& head = rowHeads_[static_cast<std::size_t>(edge.firstRow - lowestRow_)];
    edge.nextInRow = head;
    head = static_cast<std::int32_t>(i);
  }
  if (!coverage_) coverage_ = NewShared<CoverageBuffer>();
  coverage_->Clear();
  // A side's sample columns lie between its ends' (rounded up), so its spans start and end
  // within a pixel of the ends' columns.
  const std::int32_t firstColumn = (lowestX_ >> 7) - 1;
  const std::int32_t lastColumn = (highestX_ >> 7) + 2;
  accumulate_ = lastColumn - firstColumn <= CoverageAccumulator::kWidestColumns;
  if (accumulate_) accumulator_.Reset(firstColumn, lastColumn);
  // Both ends are exclusive, hence the rounding up: sample rows 3 to 16 have highestRow_ = 17 and
  // give pixel rows 0 to 2, with an end of 3.
  sink_->ExpectPixels(lowestRow_ >> 3, (highestRow_ + 7) >> 3, firstColumn, lastColumn + 1);
  coverageUsed_ = false;
  coverageRow_ = lowestRow_ >> 3;
  active_.clear();
  const bool trapezoids = sink_->AcceptsTrapezoids();

  // The rows from `row` on where edges start are found by walking the buckets.
  std::int32_t row = lowestRow_;
  std::int32_t nextStartRow = lowestRow_;
  const auto findStart = [&](std::int32_t from) {
    std::int32_t r = from;
    while (r < highestRow_ && rowHeads_[static_cast<std::size_t>(r - lowestRow_)] < 0) ++r;
    return r < highestRow_ ? r : kNoRow;
  };
  // At the top of each turn active_ holds, in x order, the edges that began above row and reach
  // it.
  for (;;) {
    if (row == nextStartRow) {
      // The edges starting here, sorted by x, are merged into the active list.
      starting_.clear();
      for (std::int32_t i = rowHeads_[static_cast<std::size_t>(row - lowestRow_)]; i >= 0;) {
        // The lists keep pointers into edges_, so no edge may be added during the sweep.
        Edge* edge = &edges_[static_cast<std::size_t>(i)];
        starting_.push_back(edge);
        i = edge->nextInRow;
      }
      std::sort(starting_.begin(), starting_.end(), [](const Edge* l, const Edge* r) { return l->x < r->x; });
      merged_.clear();
      std::size_t a = 0;
      for (Edge* edge : starting_) {
        while (a < active_.size() && active_[a]->x < edge->x) merged_.push_back(active_[a++]);
        merged_.push_back(edge);
      }
      merged_.insert(merged_.end(), active_.begin() + static_cast<std::ptrdiff_t>(a), active_.end());
      active_.swap(merged_);
      nextStartRow = findStart(row + 1);
    }
    if (active_.empty()) {
      if (nextStartRow == kNoRow) break;
      // Skips the gap between shapes. Coverage of the pixel row left behind may still be waiting;
      // it is flushed once later rows are reached, or after the loop.
      row = nextStartRow;
      continue;
    }
    if (trapezoids && (row & 7) == 0) {
      const std::int32_t end = FindBand(row, nextStartRow);
      if (end > row) {
        // After a jump over empty rows, a partly filled pixel row can still be pending. It must go
        // out before the band to keep the output in order from top to bottom.
        FlushRow();
        EmitBand(row, end);
        row = end;
        continue;
      }
    }

    const std::int32_t rows = RowsAlike(row, nextStartRow);
    AddRowSpans(row, rows);
    const std::int32_t next = row + rows;
    if ((next & 7) == 0) FlushRow();

    // Step to the next row, dropping edges that end, and repair the order by adjacent swaps.
    // Over several rows alike every side is vertical: nothing moves.
    // Mostly the order holds, which the same pass finds out.
    std::size_t kept = 0;
    std::int32_t previousX = std::numeric_limits<std::int32_t>::min();
    bool sorted = true;
    for (Edge* edge : active_) {
      // The row count never passes the end of an active edge, so testing for equality finds all
      // that finish.
      if (edge->endRow == next) continue;
      if (rows == 1) edge->Advance();
      sorted &= edge->x >= previousX;
      previousX = edge->x;
      active_[kept++] = edge;
    }
    active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(kept), active_.end());
    if (!sorted) {
      // Insertion sort: edges change places only where they cross between two rows, so few swaps
      // are needed.
      for (std::size_t i = 1; i < kept; ++i) {
        for (std::size_t j = i; j > 0 && active_[j - 1]->x > active_[j]->x; --j) std::swap(active_[j - 1], active_[j]);
      }
    }
    row = next;
  }
  FlushRow();
}

std::int32_t Rasterizer::RowsAlike(std::int32_t row, std::int32_t nextStart) const {
  // Stops at the end of the pixel row, at the next edge to start and at the first to end. From row
  // 10, with vertical edges ending at 14 and no start before then, the limits are 16 and 14, which
  // gives 4 rows.
  std::int32_t end = std::min(nextStart, (row | 7) + 1);
  for (const Edge* edge : active_) {
    if (edge->dx != 0) return 1;
    end = std::min(end, edge->endRow);
  }
  return std::max(end - row, 1);
}

void Rasterizer::AddRowSpans(std::int32_t row, std::int32_t rows) {
  const std::int32_t pixelRow = row >> 3;
  if (pixelRow != coverageRow_) {
    FlushRow();
    coverageRow_ = pixelRow;
  }
  CoverageBuffer& coverage = *coverage_;
  const auto addSpan = [&](std::int32_t x0, std::int32_t x1) {
    if (accumulate_) {
      accumulator_.AddSpan(x0, x1, rows);
    } else {
      coverage.AddSpan(x0, x1, rows);
    }
  };
  // Spans that meet are merged before they reach the buffer.
  std::int32_t spanStart = 0;
  std::int32_t spanEnd = 0;
  bool pending = false;
  const auto add = [&](std::int32_t x0, std::int32_t x1) {
    if (x0 >= x1) return;
    // Spans arrive from left to right and exclude their end column, so touching ones share a
    // value.
    if (pending && x0 == spanEnd) {
      spanEnd = x1;
      return;
    }
    if (pending) addSpan(spanStart, spanEnd);
    spanStart = x0;
    spanEnd = x1;
    pending = true;
  };
  const std::size_t count = active_.size();
  if (fillRule_ != FillRule::NonZero) {
    for (std::size_t i = 0; i + 1 < count; i += 2) add(active_[i]->x, active_[i + 1]->x);
  } else {
    std::int32_t winding = 0;
    std::int32_t start = 0;
    for (const Edge* edge : active_) {
      // A span opens where the winding leaves 0 and closes where it returns. Directions +1, +1,
      // -1, -1 at columns 2, 5, 9 and 12 give the one span 2 to 12; pairing by even-odd would give
      // 2 to 5 and 9 to 12.
      if (winding == 0) start = edge->x;
      winding += edge->direction;
      if (winding == 0) add(start, edge->x);
    }
  }
  if (pending) {
    addSpan(spanStart, spanEnd);
    coverageUsed_ = true;
  }
}

void Rasterizer::FlushRow() {
  if (!coverageUsed_) return;
  if (accumulate_) accumulator_.MoveRowTo(*coverage_);
  sink_->AddCoverageRow(coverageRow_, coverage_);
  // The buffer serves the next row too, unless the sink kept it.
  if (coverage_.use_count() == 1) {
    coverage_->Clear();
  } else {
    coverage_ = NewShared<CoverageBuffer>();
  }
  coverageUsed_ = false;
}

// Returns the end of a run of whole pixel rows in which the same edges stay in the same order, or
// row itself if there is none.
std::int32_t Rasterizer::FindBand(std::int32_t row, std::int32_t nextStart) const {
  const std::size_t count = active_.size();
  if (count % 2 != 0) return row;
  if (fillRule_ == FillRule::NonZero) {
    // Only where the edges pair off as the even-odd rule pairs them.
    for (std::size_t i = 0; i < count; i += 2) {
      if (active_[i]->direction + active_[i + 1]->direction != 0) return row;
    }
  }
  std::int32_t limit = nextStart;
  for (const Edge* edge : active_) limit = std::min(limit, edge->endRow);
  // Rounds down to a pixel-row boundary: from row 8 with a limit of 29 the band ends at 24, two
  // pixel rows long.
  std::int32_t end = limit & ~7;
  if (end - row < 8) return row;

  // Neighbouring edges must stay apart by their anti-aliasing ramps and a pixel throughout the
  // band. The ramp of an edge is 4 |dx/dy| sample columns to each side, plus one.
  const auto margin = [](const Edge* edge) {
    const std::int64_t dx = edge->dx < 0 ? -static_cast<std::int64_t>(edge->dx) : edge->dx;
    return (4 * dx + edge->dy - 1) / edge->dy + 1;
  };
  const double top = row / 8.0;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const Edge* left = active_[i];
    const Edge* right = active_[i + 1];
    // The margins count sample columns, eight to a pixel. Two vertical edges have margins of 1 and
    // need (1 + 1 + 8) / 8 = 1.25 pixels. The gaps between pairs are tested as well as those
    // inside them.
    const double needed = static_cast<double>(margin(left) + margin(right) + 8) / 8.0;
    const double gapTop = right->CrossingAt(top) - left->CrossingAt(top);
    if (gapTop < needed) return row;
    const double bottom = end / 8.0;
    const double gapBottom = right->CrossingAt(bottom) - left->CrossingAt(bottom);
    if (gapBottom < needed) {
      // The gap narrows linearly: end the band where it reaches the margins.
      const double rows = (gapTop - needed) / (gapTop - gapBottom) * (end - row);
      end = (row + static_cast<std::int32_t>(rows)) & ~7;
      if (end - row < 8) return row;
    }
  }
  return end;
}

void Rasterizer::EmitBand(std::int32_t row, std::int32_t end) {
  const double top = row / 8.0;
  const double bottom = end / 8.0;
  const auto ramp = [](const Edge* edge) {
    return static_cast<float>(std::fabs(static_cast<double>(edge->dx) / edge->dy) * 0.5 + 0.5);
  };
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i + 1 < count; i += 2) {
    const Edge* left = active_[i];
    const Edge* right = active_[i + 1];
    sink_->AddTrapezoid(static_cast<float>(top), static_cast<float>(left->CrossingAt(top)),
                        static_cast<float>(right->CrossingAt(top)), static_cast<float>(bottom),
                        static_cast<float>(left->CrossingAt(bottom)), static_cast<float>(right->CrossingAt(bottom)),
                        ramp(left), ramp(right));
  }
  std::size_t kept = 0;
  for (Edge* edge : active_) {
    if (edge->endRow <= end) continue;
    // The edges were not stepped during the band, so their column and error are worked out afresh
    // for the row where the sweep resumes.
    edge->SeekRow(end);
    active_[kept++] = edge;
  }
  active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(kept), active_.end());
}

}  // namespace Graphics
