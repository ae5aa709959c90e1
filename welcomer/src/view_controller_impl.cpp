#include "welcomer/view_controller_impl.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cstdint>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_read.h"
#include "kelo_welcomer_resources.h"
#include "panekit/common/singleton_holder.h"
#include "panekit/storage/secure_zip_storage.h"
#include "platform/ui/gui_thread.h"
#include "welcomer/base_view.h"
#include "welcomer/default_view.h"
#include "welcomer/main_view.h"

namespace Welcomer {

namespace {

constexpr wchar_t kWelcomerArchiveName[] = L"PanekitResource";
constexpr wchar_t kWelcomerArchiveType[] = L"PANEKIT_RESOURCE";
constexpr std::int32_t kWelcomerLastLocale = 8;

}  // namespace

struct ViewControllerImpl::Impl {
  Pages pages;
  Pages::iterator current = pages.end();
  boost::shared_ptr<MainView> mainView;
  boost::shared_ptr<DefaultView> defaultView;
  boost::shared_ptr<BaseView> viewView, usingView, createView, editView, reviewView, formsView, secureView, ocrView;
};

ViewControllerImpl::ViewControllerImpl() : impl_(std::make_unique<Impl>()) {
  HInstance(&WelcomerPages::ModuleResources());
}

ViewControllerImpl::~ViewControllerImpl() = default;

ViewControllerImpl& ViewControllerImpl::Instance() { return Common::SingletonHolder<ViewControllerImpl>::Instance(); }

void ViewControllerImpl::Init() {
  Panekit::HtmlViewHolder::Init();
  Panekit::HtmlView::Parameters parameters;
  parameters.hInstance = HInstance();
  parameters.guiLoop = GetLoop();
  parameters.storage = CreateStorage();
  parameters.localizer = GetLocalizer();
  parameters.htmlLocalizer = GetHtmlLocalizer();
  CreateViews(parameters);
}

boost::shared_ptr<Panekit::IStorage> ViewControllerImpl::CreateStorage() {
  return boost::make_shared<Panekit::SecureZipStorage>(*HInstance(), kWelcomerArchiveName, kWelcomerArchiveType);
}

void ViewControllerImpl::CreateViews(const Panekit::HtmlView::Parameters& parameters) {
  Impl& d = *impl_;
  d.mainView = boost::make_shared<MainView>(parameters);
  d.defaultView = boost::make_shared<DefaultView>(L"default.html", parameters, L"Getting started with KELO PDF");
  d.usingView = boost::make_shared<BaseView>(L"using.html", parameters, L"Using");
  d.viewView = boost::make_shared<BaseView>(L"view.html", parameters, L"View");
  d.createView = boost::make_shared<BaseView>(L"create.html", parameters, L"Create & Convert");
  d.editView = boost::make_shared<BaseView>(L"edit.html", parameters, L"Edit and Insert");
  d.reviewView = boost::make_shared<BaseView>(L"review.html", parameters, L"Review");
  d.formsView = boost::make_shared<BaseView>(L"forms.html", parameters, L"Forms");
  d.secureView = boost::make_shared<BaseView>(L"secure.html", parameters, L"Secure & Sign");
  d.ocrView = boost::make_shared<BaseView>(L"ocr.html", parameters, L"OCR");
  d.pages = {d.defaultView, d.usingView, d.viewView,   d.createView, d.editView,
             d.reviewView,  d.formsView, d.secureView, d.ocrView};
  d.current = d.pages.begin();
  d.mainView->AddView(1, *d.current);
  d.mainView->ShowView(*d.current);
  d.mainView->Show();
  ApplyLanguage(parameters);
}

void ViewControllerImpl::ApplyLanguage(const Panekit::HtmlView::Parameters& parameters) {
  namespace Keys = Common::Settings::Keys;
  const std::uint32_t value =
      Common::Settings::ReadUInt(Common::Settings::GetRoot(Keys::SettingsPath), Keys::Language).value_or(0);
  std::int32_t id = static_cast<std::int32_t>(value);
  if (id < 0 || id > kWelcomerLastLocale) id = 0;
  if (parameters.localizer) parameters.localizer->SetLocaleId(static_cast<unsigned>(id));
}

boost::shared_ptr<MainView> ViewControllerImpl::GetMainView() const { return impl_->mainView; }
boost::shared_ptr<DefaultView> ViewControllerImpl::GetDefaultView() const { return impl_->defaultView; }
boost::shared_ptr<BaseView> ViewControllerImpl::GetUsingView() const { return impl_->usingView; }
boost::shared_ptr<BaseView> ViewControllerImpl::GetViewView() const { return impl_->viewView; }
boost::shared_ptr<BaseView> ViewControllerImpl::GetCreateView() const { return impl_->createView; }
boost::shared_ptr<BaseView> ViewControllerImpl::GetEditView() const { return impl_->editView; }
boost::shared_ptr<BaseView> ViewControllerImpl::GetReviewView() const { return impl_->reviewView; }
boost::shared_ptr<BaseView> ViewControllerImpl::GetFormsView() const { return impl_->formsView; }
boost::shared_ptr<BaseView> ViewControllerImpl::GetSecureView() const { return impl_->secureView; }
boost::shared_ptr<BaseView> ViewControllerImpl::GetOcrView() const { return impl_->ocrView; }

ViewControllerImpl::Pages& ViewControllerImpl::GetPages() { return impl_->pages; }
ViewControllerImpl::Pages::iterator& ViewControllerImpl::Current() { return impl_->current; }

void ViewControllerImpl::ShowPage(const boost::shared_ptr<Panekit::IView>& view) {
  Impl& d = *impl_;
  const auto found = std::find(d.pages.begin(), d.pages.end(), view);
  if (found == d.pages.end()) return;
  HideCurrentPage();
  d.current = found;
  ShowCurrentPage();
}

void ViewControllerImpl::HideCurrentPage() {
  Impl& d = *impl_;
  if (d.mainView && d.current != d.pages.end()) d.mainView->RemoveView(*d.current);
}

void ViewControllerImpl::ShowCurrentPage() {
  Impl& d = *impl_;
  if (!d.mainView || d.current == d.pages.end()) return;
  d.mainView->AddView(1, *d.current);
  d.mainView->UpdateWindow();
  d.mainView->ShowView(*d.current);
}

std::wstring ViewControllerImpl::GetCurrentTitle() {
  Impl& d = *impl_;
  if (d.current == d.pages.end()) return {};
  const auto named = boost::dynamic_pointer_cast<NamedView>(*d.current);
  if (!named) return {};
  return named->tr(named->Name());
}

void ViewControllerImpl::ReleaseViews() {
  Impl& d = *impl_;
  HideCurrentPage();
  // A view may be the one whose click handler is running: all of them go after it returns.
  auto released = std::make_shared<std::vector<boost::shared_ptr<void>>>();
  for (const auto& page : d.pages) released->push_back(boost::shared_ptr<void>(page, page.get()));
  d.current = d.pages.end();
  d.pages.clear();
  d.current = d.pages.end();
  released->push_back(std::exchange(d.mainView, nullptr));
  released->push_back(std::exchange(d.defaultView, nullptr));
  for (auto* field : {&d.usingView, &d.viewView, &d.createView, &d.editView, &d.reviewView, &d.formsView, &d.secureView,
                      &d.ocrView}) {
    released->push_back(std::exchange(*field, nullptr));
  }
  Platform::Ui::GuiThread::Post([released] { released->clear(); });
}

}  // namespace Welcomer
