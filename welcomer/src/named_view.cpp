#include "welcomer/named_view.h"

namespace Welcomer {

NamedView::NamedView(const std::wstring& page, const Parameters& parameters, const std::wstring& name)
    : Panekit::HtmlView(page, parameters), name_(name) {}

}  // namespace Welcomer
