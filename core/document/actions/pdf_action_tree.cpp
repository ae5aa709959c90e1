#include "core/document/actions/pdf_action_tree.h"

#include <algorithm>

#include "core/document/actions/pdf_action_go_to.h"
#include "core/document/actions/pdf_action_go_to_e.h"
#include "core/document/actions/pdf_action_go_to_r.h"
#include "core/document/actions/pdf_action_hide.h"
#include "core/document/actions/pdf_action_import_data.h"
#include "core/document/actions/pdf_action_java_script.h"
#include "core/document/actions/pdf_action_launch.h"
#include "core/document/actions/pdf_action_named.h"
#include "core/document/actions/pdf_action_reset_form.h"
#include "core/document/actions/pdf_action_set_ocg_state.h"
#include "core/document/actions/pdf_action_stub.h"
#include "core/document/actions/pdf_action_submit_form.h"
#include "core/document/actions/pdf_action_uri.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

constexpr const char* kLoad = "Core::PDFActionTree::Load";

std::shared_ptr<PDFAction> BuildKind(PDFAction::Kind kind, IObjectStore& file, CPDF_Root* catalog,
                                     const CPDF_Dictionary& dictionary) {
  switch (kind) {
    case PDFAction::kGoTo: return std::make_shared<PDFActionGoTo>(file, catalog, dictionary);
    case PDFAction::kGoToR: return std::make_shared<PDFActionGoToR>(file, catalog, dictionary);
    case PDFAction::kGoToE: return std::make_shared<PDFActionGoToE>(file, catalog, dictionary);
    case PDFAction::kLaunch: return std::make_shared<PDFActionLaunch>(file, catalog, dictionary);
    case PDFAction::kURI: return std::make_shared<PDFActionURI>(file, catalog, dictionary);
    case PDFAction::kHide: return std::make_shared<PDFActionHide>(file, catalog, dictionary);
    case PDFAction::kNamed: return std::make_shared<PDFActionNamed>(file, catalog, dictionary);
    case PDFAction::kResetForm: return std::make_shared<PDFActionResetForm>(file, catalog, dictionary);
    case PDFAction::kSubmitForm: return std::make_shared<PDFActionSubmitForm>(file, catalog, dictionary);
    case PDFAction::kImportData: return std::make_shared<PDFActionImportData>(file, catalog, dictionary);
    case PDFAction::kJavaScript: return std::make_shared<PDFActionJavaScript>(file, catalog, dictionary);
    case PDFAction::kSetOCGState: return std::make_shared<PDFActionSetOCGState>(file, catalog, dictionary);
    case PDFAction::kUnknown: return std::make_shared<PDFAction>(file, catalog, &dictionary);
    default: return std::make_shared<PDFActionStub>(file, catalog, dictionary, kind);
  }
}

}  // namespace

std::shared_ptr<PDFAction> PDFActionTree::CreateAction(const CPDF_Dictionary& dictionary) {
  CPDF_Dictionary wrapper(dictionary);
  const PDFObjectDictionary* resolved = wrapper.Get_Dictionary(&file_);
  if (!resolved) return nullptr;
  const PDFObject* s = resolved->Get("S");
  const PDFAction::Kind kind = s && s->GetType() == EPOT_Name
                                   ? PDFAction::KindOfName(static_cast<const PDFObjectName&>(*s).GetName())
                                   : PDFAction::kUnknown;
  try {
    return BuildKind(kind, file_, catalog_, wrapper);
  } catch (const PDFActionException&) {
    return std::make_shared<PDFAction>(file_, catalog_, &wrapper);
  } catch (const COutline_Hierarchy_Exception&) {
    return std::make_shared<PDFActionGoTo>(file_, catalog_, CPDF_Destination());
  }
}

void PDFActionTree::Load(const CPDF_Dictionary& dictionary) {
  std::vector<int> path;
  std::vector<std::shared_ptr<PDFAction>> loaded;
  LoadChain(dictionary, path, loaded);
  for (auto& action : loaded) Append(std::move(action));
}

void PDFActionTree::LoadChain(const CPDF_Dictionary& dictionary, std::vector<int>& path,
                              std::vector<std::shared_ptr<PDFAction>>& loaded) {
  // Only indirect dictionaries can lead back to themselves; a direct one is new at every step.
  const PDFObjectReference* reference = dictionary.GetReference();
  if (reference) {
    if (std::find(path.begin(), path.end(), reference->GetNumber()) != path.end()) {
      KELO_CORE_THROW(PDFActionException, NavigationError::ActionEntryMissing, kLoad,
                      "Next Action leads back to an action of its own chain");
    }
  }
  if (loaded.size() >= kMaxActions)
    KELO_CORE_THROW(PDFActionException, NavigationError::ActionEntryMissing, kLoad, "Too many Next Actions");
  std::shared_ptr<PDFAction> action = CreateAction(dictionary);
  if (!action) return;
  loaded.push_back(action);
  CPDF_Dictionary wrapper(dictionary);
  const PDFObjectDictionary* resolved = wrapper.Get_Dictionary(&file_);
  const PDFObject* next = resolved ? resolved->Get("Next") : nullptr;
  if (!next) return;
  if (reference) path.push_back(reference->GetNumber());
  const PDFObject* target = next->Resolve(&file_);
  if (target && target->GetType() == EPOT_Dictionary) {
    LoadChain(CPDF_Dictionary(next, NavigationError::ActionEntryMissing, "Wrong Next Action"), path, loaded);
  } else if (target && target->GetType() == EPOT_Array) {
    // Copied: loading a branch may read further objects, and the array is the file's.
    const std::unique_ptr<PDFObject> array = target->Clone();
    const auto& elements = static_cast<const PDFObjectArray&>(*array);
    for (std::size_t i = 0; i < elements.Size(); ++i)
      LoadChain(CPDF_Dictionary(elements.Get(i), NavigationError::ActionEntryMissing, "Wrong Next Action"), path,
                loaded);
  }
  if (reference) path.pop_back();
}

std::shared_ptr<PDFAction> PDFActionTree::GetRootAction() const {
  const Node* first = tree_.GetRoot()->GetFirstChild();
  return first ? first->GetValue() : nullptr;
}

std::vector<std::shared_ptr<PDFAction>> PDFActionTree::GetActions() const {
  std::vector<std::shared_ptr<PDFAction>> actions;
  for (const Node* node = tree_.GetRoot()->GetFirstChild(); node; node = node->GetNext())
    actions.push_back(node->GetValue());
  return actions;
}

std::shared_ptr<PDFObjectReference> PDFActionTree::GetRootDictionary() const {
  std::shared_ptr<PDFObjectReference> next;
  for (const Node* node = tree_.GetRoot()->GetLastChild(); node; node = node->GetPrev()) {
    std::unique_ptr<PDFObject> link = next ? next->Clone() : nullptr;
    next = node->GetValue()->WriteIndirect(std::move(link));
  }
  return next;
}

std::unique_ptr<PDFActionTree> PDFActionTree::Copy() const {
  auto copy = std::make_unique<PDFActionTree>(file_, catalog_);
  for (const auto& action : GetActions()) {
    if (!action) continue;
    // Without Next: the tree's order is the chain.
    const std::unique_ptr<PDFObjectDictionary> written = action->ToDictionary(nullptr);
    if (auto built = copy->CreateAction(CPDF_Dictionary(written.get(), NavigationError::ActionEntryMissing, kLoad)))
      copy->Append(std::move(built));
  }
  return copy;
}

bool PDFActionTree::HoldsSameActions(const PDFActionTree& other) const {
  const auto mine = GetActions();
  const auto theirs = other.GetActions();
  return std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end(),
                    [](const std::shared_ptr<PDFAction>& a, const std::shared_ptr<PDFAction>& b) {
                      if (!a || !b) return a == b;
                      const auto written = b->ToDictionary(nullptr);
                      return a->ToDictionary(nullptr)->IsEqual(written.get());
                    });
}

void PDFActionTree::Append(std::shared_ptr<PDFAction> action) {
  ActionTree::AppendChild(tree_.GetRoot(), std::move(action));
}

void PDFActionTree::AddGoTo(CPDF_Destination destination) {
  Append(std::make_shared<PDFActionGoTo>(file_, catalog_, std::move(destination)));
  changed_();
}

void PDFActionTree::AddGoToR(CPDF_Destination destination, const std::string& fileName) {
  Append(std::make_shared<PDFActionGoToR>(file_, catalog_, std::move(destination), fileName));
  changed_();
}

void PDFActionTree::AddURI(const std::string& uri) {
  Append(std::make_shared<PDFActionURI>(file_, catalog_, uri));
  changed_();
}

void PDFActionTree::AddLaunch(const std::string& fileName) {
  Append(std::make_shared<PDFActionLaunch>(file_, catalog_, fileName));
  changed_();
}

void PDFActionTree::AddLaunch(const std::wstring& path) {
  Append(std::make_shared<PDFActionLaunch>(file_, catalog_, path));
  changed_();
}

void PDFActionTree::AddJavaScript(const std::wstring& script) {
  Append(std::make_shared<PDFActionJavaScript>(file_, catalog_, script));
  changed_();
}

void PDFActionTree::MoveAfter(Node* sibling, Node* node) {
  ActionTree::InsertAfter(sibling, node);
  changed_();
}

void PDFActionTree::MoveBefore(Node* sibling, Node* node) {
  ActionTree::InsertBefore(sibling, node);
  changed_();
}

PDFActionTree::Node* PDFActionTree::Remove(Node* node) {
  Node* next = node->GetNext();
  delete node;
  changed_();
  return next;
}

void PDFActionTree::Clear() {
  ActionTree::Clear(tree_.GetRoot());
  changed_();
}

}  // namespace Core
