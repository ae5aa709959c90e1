#pragma once
// Applies a language to a page: the media variable "locale" for its style sheets, and the text of
// every element marked `localize`, looked up by its "token" attribute (taken from the element's
// text, and kept, the first time).

#include <memory>

#include "panekit/engine/html_document.h"
#include "panekit/interfaces/i_localizer.h"

namespace Panekit {

class HtmlLocalizer : public IHtmlLocalizer {
 public:
  HtmlLocalizer() = default;
  HtmlLocalizer(const HtmlLocalizer&) = default;
  HtmlLocalizer& operator=(const HtmlLocalizer&) = default;
  ~HtmlLocalizer() = default;

  // The page views hand their document to LocalizeDocument; a null view does nothing.
  void Localize(boost::shared_ptr<ILocale> locale, HtmlView* view) override;
  // Not the localizer's call: 0.
  int HandleScriptCall(boost::shared_ptr<ILocalizer> localizer, const Engine::Element& element,
                       ScriptCall& call) override;

  static void LocalizeDocument(const boost::shared_ptr<ILocalizer>& localizer, const boost::shared_ptr<ILocale>& locale,
                               const std::shared_ptr<Engine::HtmlDocument>& document);

 private:
  static void LocalizeElement(const boost::shared_ptr<ILocalizer>& localizer, const Engine::Element& element);
};

}  // namespace Panekit
