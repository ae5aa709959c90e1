#pragma once
// A brush over a pattern. Pattern is an opaque type that the library declares and never defines:
// no back end can paint it, and filling with this brush raises "Not implemented".

#include <memory>
#include <utility>

#include "graphics/brush.h"

namespace Graphics {

class Pattern;

class PatternBrush : public Brush {
 public:
  explicit PatternBrush(std::shared_ptr<Pattern> pattern);
  PatternBrush(const PatternBrush&) = default;
  PatternBrush& operator=(const PatternBrush&) = default;
  ~PatternBrush() override;

  Type::Enum GetType() const override { return Type::Pattern; }

  void SetPattern(std::shared_ptr<Pattern> pattern) { pattern_ = std::move(pattern); }
  std::shared_ptr<Pattern> GetPattern() const { return pattern_; }

 private:
  std::shared_ptr<Pattern> pattern_;
};

}  // namespace Graphics
