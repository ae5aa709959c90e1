#include "panekit/localization/html_localizer.h"

#include "common/text_conversion.h"
#include "panekit/dom/jquery_host.h"
#include "panekit/dom/jquery_object.h"
#include "panekit/view/html_view.h"

namespace Panekit {

void HtmlLocalizer::Localize(boost::shared_ptr<ILocale> locale, HtmlView* view) {
  if (view == nullptr) return;
  LocalizeDocument(view->GetParameters().localizer, locale, view->ElRoot().Document());
}

int HtmlLocalizer::HandleScriptCall(boost::shared_ptr<ILocalizer>, const Engine::Element&, ScriptCall&) { return 0; }

void HtmlLocalizer::LocalizeDocument(const boost::shared_ptr<ILocalizer>& localizer,
                                     const boost::shared_ptr<ILocale>& locale,
                                     const std::shared_ptr<Engine::HtmlDocument>& document) {
  if (!document || !locale) return;
  document->SetMediaVariable("locale", Common::WideToUtf8(locale->StringId()));
  if (!localizer) return;
  const jquery::object marked = jquery::host(document).query("[localize]");
  for (const Engine::Element& element : marked.elements()) LocalizeElement(localizer, element);
}

void HtmlLocalizer::LocalizeElement(const boost::shared_ptr<ILocalizer>& localizer, const Engine::Element& element) {
  jquery::object target(element);
  std::wstring key;
  if (const auto token = target.attr("token")) {
    key = *token;
  } else {
    // The first pass keeps the source text as the key, so later languages translate from it.
    key = target.text();
    target.attr("token", key);
  }
  target.html(localizer->GetString(key));
  target.update(true);
}

}  // namespace Panekit
