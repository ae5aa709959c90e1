/*
 * Compares the other three sides with the left one; on a full match the left record stands for all
 * four, otherwise the sides are passed on as left, top, right, bottom.
 */
#include "core/analysis/tables/make_cell_border.h"

#include "core/analysis/tables/each_side_params_border.h"
#include "core/analysis/tables/one_param_border.h"

namespace Core {

std::shared_ptr<CellBorder> MakeCellBorder(const BorderParams& left, const BorderParams& top, const BorderParams& right,
                                           const BorderParams& bottom) {
  if (LookTheSame(left, top) && LookTheSame(left, right) && LookTheSame(left, bottom)) {
    return std::make_shared<OneParamBorder>(left);
  }
  return std::make_shared<EachSideParamsBorder>(left, top, right, bottom);
}

}  // namespace Core
