#pragma once
// The getting-started program's controller: it starts the engine, builds the main window and the
// nine pages from the program's page archive in their navigation order, knows the current page
// and shows the language the settings name. One per process (Instance); GUI thread only.

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

#include "panekit/host/html_view_holder.h"
#include "panekit/view/html_view.h"

namespace Welcomer {

class BaseView;
class DefaultView;
class MainView;

class ViewControllerImpl : public Panekit::HtmlViewHolder {
 public:
  using Pages = std::vector<boost::shared_ptr<Panekit::IView>>;

  ViewControllerImpl();
  ~ViewControllerImpl() override;

  // Dies with "Dead Reference Detected" once destroyed at exit.
  static ViewControllerImpl& Instance();

  // Starts the engine, builds the views, shows the main window with the start page, then applies
  // the language.
  void Init() override;
  boost::shared_ptr<Panekit::IStorage> CreateStorage();
  void CreateViews(const Panekit::HtmlView::Parameters& parameters);
  void ApplyLanguage(const Panekit::HtmlView::Parameters& parameters);

  boost::shared_ptr<MainView> GetMainView() const;
  boost::shared_ptr<DefaultView> GetDefaultView() const;
  boost::shared_ptr<BaseView> GetUsingView() const;
  boost::shared_ptr<BaseView> GetViewView() const;
  boost::shared_ptr<BaseView> GetCreateView() const;
  boost::shared_ptr<BaseView> GetEditView() const;
  boost::shared_ptr<BaseView> GetReviewView() const;
  boost::shared_ptr<BaseView> GetFormsView() const;
  boost::shared_ptr<BaseView> GetSecureView() const;
  boost::shared_ptr<BaseView> GetOcrView() const;

  // The page list and the current page, which the presenters move between the two calls below.
  Pages& GetPages();
  Pages::iterator& Current();
  void ShowPage(const boost::shared_ptr<Panekit::IView>& view);
  void HideCurrentPage();
  void ShowCurrentPage();
  // The current page's name in the current language; empty without a current page.
  std::wstring GetCurrentTitle();
  // Drops every page and view. Those still handling an event are let go once it is over.
  void ReleaseViews();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Welcomer
