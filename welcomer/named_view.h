#pragma once
// A page with a name: the text its header title shows, translated when it is shown.

#include <string>

#include "panekit/view/html_view.h"

namespace Welcomer {

class NamedView : public Panekit::HtmlView {
 public:
  NamedView(const std::wstring& page, const Parameters& parameters, const std::wstring& name);

  const std::wstring& Name() const { return name_; }

 private:
  std::wstring name_;
};

}  // namespace Welcomer
