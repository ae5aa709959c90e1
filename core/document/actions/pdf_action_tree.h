#pragma once
// One action entry (an outline item's A, a link's A, an entry of AA) with everything its Next
// leads to, flattened into an ordered list: the action, then the whole chain of its first Next,
// then that of its second, and so on. Written back as one straight chain of new objects.
//
// Loading never changes the file. A Next chain that leads back to an action on its own path, or
// that grows past kMaxActions, raises PDFActionException (40) and appends nothing. Shared between
// the owner of the entry and the views that listen to its change signal; one thread uses it.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include "core/document/actions/pdf_action.h"
#include "core/document/names/destination.h"
#include "core/document/tree/tree.h"

namespace Core {

class PDFActionTree {
 public:
  using ActionTree = Tree<std::shared_ptr<PDFAction>>;
  using Node = ActionTree::Node;
  // More actions than any real chain holds: a Next graph that shares its branches could
  // otherwise double the list at each level.
  static constexpr std::size_t kMaxActions = 1024;

  PDFActionTree(IObjectStore& file, CPDF_Root* catalog) : file_(file), catalog_(catalog) {}
  PDFActionTree(const PDFActionTree&) = delete;
  PDFActionTree& operator=(const PDFActionTree&) = delete;

  // Appends the action and its Next chain. A Next array element that is neither a dictionary nor
  // a reference raises CDocument_Exception (40) and appends nothing.
  void Load(const CPDF_Dictionary& dictionary);
  // The action of one dictionary: its kind's class, kind 0 when S names no kind or the kind's own
  // entries are unusable, a GoTo with an empty destination when a destination or a required entry
  // is broken. Null when the wrapper names the null object.
  std::shared_ptr<PDFAction> CreateAction(const CPDF_Dictionary& dictionary);

  std::shared_ptr<PDFAction> GetRootAction() const;
  std::vector<std::shared_ptr<PDFAction>> GetActions() const;
  Node* GetFirst() { return tree_.GetRoot()->GetFirstChild(); }
  bool IsEmpty() const { return tree_.GetRoot()->GetFirstChild() == nullptr; }
  // Writes the actions as a chain of new indirect objects, last first; the first one's reference,
  // or null for an empty list. Every call writes a new chain.
  std::shared_ptr<PDFObjectReference> GetRootDictionary() const;

  // A tree of the same actions, each built again from the dictionary it would be written as:
  // editing one tree leaves the other as it is. The copy raises no change signal.
  std::unique_ptr<PDFActionTree> Copy() const;
  // The same actions in the same order, each written with the same entries.
  bool HoldsSameActions(const PDFActionTree& other) const;

  // Built in code and appended last; each raises the change signal.
  void AddGoTo(CPDF_Destination destination);
  void AddGoToR(CPDF_Destination destination, const std::string& fileName);
  void AddURI(const std::string& uri);
  void AddLaunch(const std::string& fileName);
  // A path as the system spells it, every character kept (written as a text string).
  void AddLaunch(const std::wstring& path);
  void AddJavaScript(const std::wstring& script);
  void MoveAfter(Node* sibling, Node* node);
  void MoveBefore(Node* sibling, Node* node);
  // Destroys the node; answers the one that followed it, or null.
  Node* Remove(Node* node);
  void Clear();
  void NotifyChanged() { changed_(); }
  boost::signals2::connection ConnectChanged(const std::function<void()>& listener) {
    return changed_.connect(listener);
  }

 private:
  void LoadChain(const CPDF_Dictionary& dictionary, std::vector<int>& path,
                 std::vector<std::shared_ptr<PDFAction>>& loaded);
  void Append(std::shared_ptr<PDFAction> action);

  IObjectStore& file_;
  CPDF_Root* catalog_;
  ActionTree tree_;
  boost::signals2::signal<void()> changed_;
};

}  // namespace Core
