#include "webpane/webpane_factory_impl.h"

#include <boost/make_shared.hpp>

#include <stdexcept>

#include "panekit/common/singleton_holder.h"
#include "panekit/storage/secure_zip_storage.h"
#include "platform/resources.h"
#include "webpane/inkpact_login_view.h"
#include "webpane/modal_dialog.h"
#include "webpane/scrubline_more_info_view.h"

namespace Webpane {

namespace {

constexpr wchar_t kArchiveName[] = L"WEBPANE_RESOURCES_ARCH";
constexpr wchar_t kArchiveType[] = L"PANEKIT_RESOURCE";

// The view's window is made without a parent and only owned by it: a toolkit window made inside
// its parent would be a part of that window, not a dialog over it.
void OwnBy(Panekit::HtmlView& view, Panekit::WindowHandle parent) { view.SetParentWindowHandler(parent); }

}  // namespace

Panekit::ModuleHandle HInstance() {
  // The module carries no resources of its own: the engine's standard ones live in Panekit.
  static const Platform::Resources module{std::span<const Platform::ResourceEntry>()};
  return &module;
}

void WebpaneFactoryImpl::MakeViewHolder() {
  if (viewHolder_) return;
  auto holder = std::make_unique<Panekit::HtmlViewHolder>();
  holder->HInstance(HInstance());
  holder->Init();
  localizer_ = holder->GetLocalizer();
  htmlLocalizer_ = holder->GetHtmlLocalizer();
  viewHolder_ = std::move(holder);
}

Panekit::WindowHandle WebpaneFactoryImpl::GetParentWindow() {
  // The toolkit has no thread-wide active window to fall back on: an unset parent stays null.
  return parentWindow_;
}

boost::shared_ptr<Panekit::IStorage> WebpaneFactoryImpl::Storage() {
  if (storage_) return storage_;
  if (resourceModule_ == nullptr) throw std::runtime_error("The module with html-resource is undefined!");
  // A missing or damaged archive raises here and leaves storage_ empty: the next call tries again.
  storage_ = boost::make_shared<Panekit::SecureZipStorage>(*resourceModule_, kArchiveName, kArchiveType);
  return storage_;
}

const Panekit::HtmlView::Parameters& WebpaneFactoryImpl::Parameters() {
  if (parameters_) return *parameters_;
  auto parameters = std::make_unique<Panekit::HtmlView::Parameters>();
  parameters->hInstance = HInstance();
  parameters->storage = Storage();
  parameters->guiLoop = viewHolder_->GetLoop();
  parameters->localizer = localizer_;
  parameters->htmlLocalizer = htmlLocalizer_;
  parameters_ = std::move(parameters);
  return *parameters_;
}

void WebpaneFactoryImpl::SetLocaleId(const std::wstring& id) {
  const auto storage = Storage();
  localizer_->Load(storage);
  // An unknown id keeps the language the localizer has.
  localizer_->SetLocaleId(id);
  parameters_.reset();
}

void WebpaneFactoryImpl::Init(Panekit::ModuleHandle module, const std::wstring& theme) {
  resourceModule_ = module;
  theme_ = theme;
  storage_.reset();
  parameters_.reset();
  localizer_->Load(Storage());
}

boost::shared_ptr<IModalDialog> WebpaneFactoryImpl::CreateInkpactLoginDialog(
    boost::shared_ptr<Panekit::IPresenter> presenter, Panekit::WindowHandle parent) {
  const Panekit::HtmlView::Parameters parameters = Parameters();
  auto view = boost::make_shared<InkpactLoginView>(nullptr, L"InkpactLoginDialog.htm", parameters);
  OwnBy(*view, parent);
  return boost::make_shared<ModalDialog>(view, std::move(presenter));
}

boost::shared_ptr<IModalDialog> WebpaneFactoryImpl::CreateScrublineMoreInfoDialog(
    boost::shared_ptr<Panekit::IPresenter> presenter, Panekit::WindowHandle parent) {
  const Panekit::HtmlView::Parameters parameters = Parameters();
  auto view = boost::make_shared<ScrublineMoreInfoView>(nullptr, L"ScrublineMoreInfoDialog.htm", parameters);
  OwnBy(*view, parent);
  return boost::make_shared<ModalDialog>(view, std::move(presenter));
}

}  // namespace Webpane

Webpane::IWebpaneFactory* GetDialogFactory() {
  auto& factory = Common::SingletonHolder<Webpane::WebpaneFactoryImpl>::Instance();
  factory.MakeViewHolder();
  return &factory;
}
