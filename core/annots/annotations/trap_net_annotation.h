#pragma once
// A trap-network annotation: a plain annotation (kind 12) with a class of its own, so that it can
// be told apart; it is written back as it was read.

#include "core/annots/annotations/annotation.h"

namespace Core {

class TrapNetAnnotation : public Annotation {
 public:
  explicit TrapNetAnnotation(Repository* repository) : Annotation(repository, kTrapNet) {}
};

}  // namespace Core
