#pragma once
// A sink that takes several input geometries one after the other: BeginGeometry announces the
// next input, EndGeometry completes it. The boolean combination and the rasteriser are such sinks.

#include "graphics/geometry_sink.h"

namespace Graphics {

class TessellationSink : public GeometrySink {
 public:
  virtual void BeginGeometry() = 0;
  virtual void EndGeometry() = 0;
};

}  // namespace Graphics
