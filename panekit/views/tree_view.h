#pragma once
// An HTML view whose page's tree widget ("widget[type='tree']") shows the items of a tree model
// as nested "option" elements: an option's first child is its caption, the others its sub-items.
// An item with children not yet loaded holds one "Loading..." placeholder and the attribute
// "need-load"; expanding it asks the model for the children once. GUI thread only, but for
// TreeChanged.

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include "panekit/view/html_view.h"
#include "panekit/views/i_tree_model.h"

namespace Panekit {

class TreeView : public HtmlView {
 public:
  using Path = ITreeModelEvent::Path;
  using Paths = ITreeModelEvent::Paths;

  TreeView(const std::wstring& page, const Parameters& parameters);
  TreeView(const std::wstring& page, const Parameters& parameters,
           std::shared_ptr<IWindowCreationStrategy> creationStrategy);
  ~TreeView() override;

  void SetModel(boost::shared_ptr<ITreeModel> model);
  boost::shared_ptr<ITreeModel> Model() const { return model_; }
  // Any thread: elsewhere than on the GUI thread the event is queued to it.
  void TreeChanged(boost::shared_ptr<const ITreeModelEvent> event);

  jquery::object GetRoot() const;
  // Empty when the last index is past the end; std::out_of_range when an earlier one is.
  jquery::object GetItem(const Path& path) const;
  jquery::object GetParent(const Path& path) const;
  // std::out_of_range for an element outside the tree.
  boost::shared_ptr<Path> GetPath(const jquery::object& element) const;
  boost::shared_ptr<Path> GetCurrent() const;
  boost::shared_ptr<Paths> GetSelected() const;

  int HandleEvent(const Engine::Element& element, BehaviorEventParams& params) override;

 protected:
  // Builds the caption of a new item: by default a "span" with the text.
  virtual void Insert(jquery::object& item, const std::wstring& text);
  virtual void Update(jquery::object& /*item*/, const std::wstring& /*text*/) {}

 private:
  void InsertItems(const Paths& paths);
  void DeleteItems(const Paths& paths);
  static const char* NeedLoad() { return "need-load"; }

  boost::shared_ptr<ITreeModel> model_;
  // Ends with the view or the next SetModel.
  boost::signals2::scoped_connection subscription_;
};

}  // namespace Panekit
