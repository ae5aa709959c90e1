#pragma once
// The small enumerations of the drawing interface. Each is a 32-bit value declared as `Enum`
// inside a struct of its own name, so that enumerator names stay scoped.

#include <cstdint>

namespace Graphics {

struct RuntimeMode {
  enum Enum : std::int32_t { Hardware = 0, Software = 1 };
};

struct InterpolationMode {
  enum Enum : std::int32_t {
    NearestNeighbor = 0,  // the pixel whose centre is nearest
    Linear = 1,  // bilinear over the four nearest pixels
    HighQuality = 2,  // the high-quality filter where smoothing is on, else Linear
  };
};

// How a bitmap coordinate outside 0..n-1 is brought back.
struct ExtendMode {
  enum Enum : std::int32_t { Clamp = 0, Repeat = 1, Mirror = 2 };
};

struct LockMode {
  enum Enum : std::int32_t { Read = 1, Write = 2 };
};

// What a soft-mask brush yields per pixel.
struct SoftMaskType {
  enum Enum : std::int32_t { Alpha = 0, InverseAlpha = 1, Luminosity = 2, InverseLuminosity = 3 };
};

// 0 is nonzero winding; painting treats any other value as even-odd.
struct FillRule {
  enum Enum : std::int32_t { NonZero = 0, EvenOdd = 1 };
};

// The first operand is "this" (the current clip, the geometry combined), the second "the other".
struct CombineMode {
  enum Enum : std::int32_t {
    Intersect = 0,
    Union = 1,
    Xor = 2,
    Exclude = 3,  // this minus the other
    ReverseExclude = 4,  // the other minus this
  };
};

}  // namespace Graphics
