/*
 * Encodes one outline as bytes in a single buffer, operands first and then their operator.
 * Coordinates are scaled, rounded to whole steps and written as differences from the current
 * point. The advance has to be set before the first MoveTo, which writes it ahead of its own
 * operands. Finish hands the buffer away, so a writer serves one glyph.
 */
#include "core/fonts/subset/type2_charstring_writer.h"

#include <cmath>

namespace Core {

namespace {

constexpr std::int64_t kStepsPerUnit = 256;
constexpr std::uint8_t kRLineTo = 5, kRRCurveTo = 8, kEndChar = 14, kRMoveTo = 21;
constexpr std::uint8_t kShortInteger = 28, kFixed = 255;

}  // namespace

void Type2CharStringWriter::PutNumber(std::vector<std::uint8_t>& out, std::int64_t steps) {
  // Whole units take the shortest form that holds them: 500 becomes 248, 136, from 392 / 256 + 247
  // and 392 % 256.
  if (steps % kStepsPerUnit == 0) {
    const std::int64_t v = steps / kStepsPerUnit;
    if (v >= -107 && v <= 107) {
      out.push_back(static_cast<std::uint8_t>(v + 139));
      return;
    }
    if (v >= 108 && v <= 1131) {
      out.push_back(static_cast<std::uint8_t>((v - 108) / 256 + 247));
      out.push_back(static_cast<std::uint8_t>((v - 108) % 256));
      return;
    }
    if (v >= -1131 && v <= -108) {
      out.push_back(static_cast<std::uint8_t>((-v - 108) / 256 + 251));
      out.push_back(static_cast<std::uint8_t>((-v - 108) % 256));
      return;
    }
    if (v >= -32768 && v <= 32767) {
      out.push_back(kShortInteger);
      out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
      out.push_back(static_cast<std::uint8_t>(v & 0xFF));
      return;
    }
  }
  // 16.16 counts 1/65536, hence the factor of 256: 384 steps (1.5 units) give 0x00018000, high
  // byte first.
  const auto fixed = static_cast<std::uint32_t>(static_cast<std::int32_t>(steps * (65536 / kStepsPerUnit)));
  out.push_back(kFixed);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(fixed >> shift));
}

std::int64_t Type2CharStringWriter::Quantise(double units) const {
  return std::llround(units * scale_ * static_cast<double>(kStepsPerUnit));
}

void Type2CharStringWriter::PutWidthOnce() {
  if (widthWritten_) return;
  PutNumber(out_, advance_);
  widthWritten_ = true;
}

void Type2CharStringWriter::PutPoint(std::int64_t x, std::int64_t y) {
  // Differences between rounded positions keep rounding errors from adding up along the contour.
  PutNumber(out_, x - x_);
  PutNumber(out_, y - y_);
  x_ = x;
  y_ = y;
}

void Type2CharStringWriter::MoveTo(double x, double y) {
  PutWidthOnce();
  PutPoint(Quantise(x), Quantise(y));
  out_.push_back(kRMoveTo);
  unitsX_ = x;
  unitsY_ = y;
}

void Type2CharStringWriter::LineTo(double x, double y) {
  const std::int64_t qx = Quantise(x), qy = Quantise(y);
  // Stored even when the line is dropped as having no length after rounding, because a following
  // QuadTo starts from this exact point.
  unitsX_ = x;
  unitsY_ = y;
  if (qx == x_ && qy == y_) return;
  PutPoint(qx, qy);
  out_.push_back(kRLineTo);
}

void Type2CharStringWriter::QuadTo(double cx, double cy, double x, double y) {
  const double x0 = unitsX_, y0 = unitsY_;
  // Each cubic control point lies two thirds of the way from an end to the quadratic one: ends 0
  // and 60 with control 30 give 20 and 40.
  CubicTo(x0 + 2.0 / 3.0 * (cx - x0), y0 + 2.0 / 3.0 * (cy - y0), x + 2.0 / 3.0 * (cx - x), y + 2.0 / 3.0 * (cy - y), x,
          y);
}

void Type2CharStringWriter::CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  PutPoint(Quantise(c1x), Quantise(c1y));
  PutPoint(Quantise(c2x), Quantise(c2y));
  PutPoint(Quantise(x), Quantise(y));
  out_.push_back(kRRCurveTo);
  unitsX_ = x;
  unitsY_ = y;
}

std::vector<std::uint8_t> Type2CharStringWriter::Finish() {
  PutWidthOnce();
  out_.push_back(kEndChar);
  return std::move(out_);
}

}  // namespace Core
