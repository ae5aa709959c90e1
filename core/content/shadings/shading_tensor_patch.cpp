/*
 * Holds only the destructor; the patch handling comes from ShadingPatch.
 */
#include "core/content/shadings/shading_tensor_patch.h"

namespace Core {

ShadingTensorPatch::~ShadingTensorPatch() = default;

}  // namespace Core
