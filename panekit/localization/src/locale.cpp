#include "panekit/localization/locale.h"

#include "panekit/common/string_helper.h"

namespace Panekit {

std::locale Locale::StdLocale() { return std::locale(Common::StringHelper::ToString(parameters_.localeName, 0)); }

}  // namespace Panekit
