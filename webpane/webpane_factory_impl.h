#pragma once
// The dialog factory: the page archive of the module given to Init, the engine and localizers of
// one view holder, and the views built over them. GUI thread only.

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

#include "panekit/host/html_view_holder.h"
#include "panekit/interfaces/i_localizer.h"
#include "panekit/interfaces/i_storage.h"
#include "panekit/view/html_view.h"
#include "webpane/i_webpane_factory.h"

namespace Webpane {

class WebpaneFactoryImpl : public IWebpaneFactory {
 public:
  WebpaneFactoryImpl() = default;
  WebpaneFactoryImpl(const WebpaneFactoryImpl&) = delete;
  WebpaneFactoryImpl& operator=(const WebpaneFactoryImpl&) = delete;
  virtual ~WebpaneFactoryImpl() = default;

  // Starts the engine once; the first GetDialogFactory calls it.
  void MakeViewHolder();

  void SetParentWindow(Panekit::WindowHandle parent) override { parentWindow_ = parent; }
  Panekit::WindowHandle GetParentWindow() override;
  void SetLocaleId(const std::wstring& id) override;
  void Init(Panekit::ModuleHandle module, const std::wstring& theme) override;
  boost::shared_ptr<IModalDialog> CreateInkpactLoginDialog(boost::shared_ptr<Panekit::IPresenter> presenter,
                                                           Panekit::WindowHandle parent) override;
  boost::shared_ptr<IModalDialog> CreateScrublineMoreInfoDialog(boost::shared_ptr<Panekit::IPresenter> presenter,
                                                                Panekit::WindowHandle parent) override;

  const std::wstring& Theme() const { return theme_; }

 private:
  boost::shared_ptr<Panekit::IStorage> Storage();
  const Panekit::HtmlView::Parameters& Parameters();

  boost::shared_ptr<Panekit::IStorage> storage_;
  std::unique_ptr<Panekit::HtmlViewHolder> viewHolder_;
  std::unique_ptr<Panekit::HtmlView::Parameters> parameters_;
  boost::shared_ptr<Panekit::ILocalizer> localizer_;
  boost::shared_ptr<Panekit::IHtmlLocalizer> htmlLocalizer_;
  Panekit::WindowHandle parentWindow_ = nullptr;
  Panekit::ModuleHandle resourceModule_ = nullptr;
  std::wstring theme_;
};

// This module's own resources: the dialogs' window classes belong to it.
Panekit::ModuleHandle HInstance();

}  // namespace Webpane
