#pragma once
// The dialog module's one entry: where the pages come from, their language, and the dialogs.

#include <boost/shared_ptr.hpp>

#include <string>

#include "panekit/interfaces/framework_types.h"
#include "panekit/interfaces/i_presenter.h"
#include "webpane/i_modal_dialog.h"

namespace Webpane {

class IWebpaneFactory {
 public:
  IWebpaneFactory() = default;
  IWebpaneFactory(const IWebpaneFactory&) = default;
  IWebpaneFactory& operator=(const IWebpaneFactory&) = default;

  virtual void SetParentWindow(Panekit::WindowHandle parent) = 0;
  virtual Panekit::WindowHandle GetParentWindow() = 0;
  // An id that no locale has keeps the current language.
  virtual void SetLocaleId(const std::wstring& id) = 0;
  // `module` holds the page archive; raises when it is null or holds none.
  virtual void Init(Panekit::ModuleHandle module, const std::wstring& theme) = 0;
  virtual boost::shared_ptr<IModalDialog> CreateInkpactLoginDialog(boost::shared_ptr<Panekit::IPresenter> presenter,
                                                                   Panekit::WindowHandle parent) = 0;
  virtual boost::shared_ptr<IModalDialog> CreateScrublineMoreInfoDialog(
      boost::shared_ptr<Panekit::IPresenter> presenter, Panekit::WindowHandle parent) = 0;

 protected:
  ~IWebpaneFactory() = default;
};

}  // namespace Webpane

// The process-wide factory; the caller never frees it. Raises std::logic_error "Dead Reference
// Detected" when called after the factory went at exit.
Webpane::IWebpaneFactory* GetDialogFactory();
