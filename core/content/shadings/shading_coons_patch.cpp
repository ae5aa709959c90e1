/*
 * Defines only the destructor; mesh decoding and painting are inherited.
 */
#include "core/content/shadings/shading_coons_patch.h"

namespace Core {

ShadingCoonsPatch::~ShadingCoonsPatch() = default;

}  // namespace Core
