/*
 * Turns the order of a document's default optional-content configuration into tree rows and
 * switches a group when its picture is clicked. Rebuild makes a new node tree and controller and
 * fills them through Populate and AddRow, while RefreshStates keeps the rows and swaps only their
 * pictures. A group's state is read from the configuration whenever it is needed; a row holds just
 * a picture of it. Rows borrow their nodes from the document, so a replaced order needs a Rebuild
 * before the rows are read again.
 */
#include "main/panes/layers/layers_tree_view.h"

#include "core/annots/optional_content/oc_config.h"
#include "core/annots/optional_content/oc_properties.h"
#include "core/annots/optional_content/ocg_collections.h"
#include "core/annots/optional_content/ocg_tree_oc_leaf.h"
#include "core/document/document/document.h"

namespace Panes {

// A row: the layer node it shows (borrowed from the configuration's order, which the rebuild
// outlives only while the document does) and its state picture.
class LayersTreeView::Row : public Controls::TreeNodeData {
 public:
  Row(const Core::OCGTreeNode* node, const Graphics::SmartBitmap* picture) : node_(node), picture_(picture) {
    Expand();
  }
  const Graphics::SmartBitmap* GetImage() const override { return picture_; }
  std::wstring GetText() const override { return node_ ? node_->GetText() : std::wstring(); }
  const Core::OCGTreeNode* Node() const { return node_; }
  void SetPicture(const Graphics::SmartBitmap* picture) { picture_ = picture; }

 private:
  const Core::OCGTreeNode* node_;
  const Graphics::SmartBitmap* picture_;
};

class LayersTreeView::Controller : public Controls::DefaultTreeController {
 public:
  void LoadImages() override {}
  void Activate() override {}
};

LayersTreeView::LayersTreeView(Services services, std::shared_ptr<Controls::TreeTextPainter> painter, Metrics metrics)
    : TreeView(std::move(painter), metrics), services_(std::move(services)) {
  // The state is the index into pictures_, so slot 0 gets an empty bitmap and a failed load still
  // leaves its entry: kVisible (2) loads picture 6619 + 2 = 6621 into pictures_[2].
  for (int state = kNoPicture; state <= kLocked; ++state) {
    auto picture = std::make_unique<Graphics::SmartBitmap>();
    if (state != kNoPicture && services_.loadPicture) services_.loadPicture(kStatePictures + state, *picture);
    pictures_.push_back(std::move(picture));
  }
}

LayersTreeView::~LayersTreeView() {
  // The base class outlives these members, so it lets go of the controller first; the controller
  // then goes before the tree it is attached to.
  SetController(nullptr);
  controller_.reset();
  tree_.reset();
}

// Null for an empty bitmap, so a state whose picture did not load gives a row without an image.
const Graphics::SmartBitmap* LayersTreeView::Picture(LayerState state) const {
  const Graphics::SmartBitmap* picture = pictures_[static_cast<std::size_t>(state)].get();
  return picture->IsEmpty() ? nullptr : picture;
}

std::shared_ptr<Core::OCConfig> LayersTreeView::DefaultConfig() const {
  Core::Document* document = services_.document ? services_.document() : nullptr;
  const auto properties =
      document ? std::dynamic_pointer_cast<Core::OCProperties>(document->GetOCProperties()) : nullptr;
  return properties ? properties->GetDefaultConfig() : nullptr;
}

// A locked group gives kLocked whether it is on or off. The check of the kind also makes the cast
// to a leaf valid.
LayersTreeView::LayerState LayersTreeView::GetLayerState(const Core::OCGTreeNode* node) const {
  if (!node || node->GetKind() != Core::OCGTreeNode::kGroupLeaf) return kNoPicture;
  const auto config = DefaultConfig();
  if (!config) return kNoPicture;
  const Core::OCG* group = static_cast<const Core::OCGTreeOCLeaf*>(node)->GetGroup();
  if (config->IsLocked(group)) return kLocked;
  return config->GetState(group) ? kVisible : kHidden;
}

void LayersTreeView::Rebuild() {
  // The old rows go before their tree: the view holds handles into it.
  SetController(nullptr);
  tree_ = std::make_unique<Controls::DefaultTreeController::NodeTree>();
  controller_ = std::make_shared<Controller>();
  const auto config = DefaultConfig();
  if (const auto order = config ? config->GetOrder() : nullptr) Populate(*order, tree_->GetRoot());
  controller_->Attach(tree_.get(), this);
}

void LayersTreeView::AddRow(Controls::DefaultTreeController::Node* parent, const Core::OCGTreeNode* node) {
  Controls::DefaultTreeController::NodeTree::AppendChild(parent,
                                                         std::make_shared<Row>(node, Picture(GetLayerState(node))));
}

// In a list that starts with a label the rows hang under it: [L, A, [B]] puts L under parent, A
// under L, and B under L too, because the nested call gets L as its parent. A second label nests
// deeper: in [L, A, M, B], M goes under L and B under M.
void LayersTreeView::Populate(const Core::OCGCollections& collection, Controls::DefaultTreeController::Node* parent) {
  const std::size_t count = collection.GetChildCount();
  if (count < 1) return;
  // Gives -1 for an empty nested list, which matches neither kind below and so adds no rows. The
  // cast needs a node of kind kCollection.
  const auto firstKind = [](const Core::OCGTreeNode& node) {
    const auto& nested = static_cast<const Core::OCGCollections&>(node);
    return nested.GetChildCount() == 0 ? -1 : nested.GetChild(0)->GetKind();
  };
  // Only the first entry decides this. In [A, L, B, [C]] the rows A, L and B stay under parent,
  // yet L is remembered and C goes under it.
  const bool labelled = collection.GetChild(0)->GetKind() == Core::OCGTreeNode::kTextLabel;
  Controls::DefaultTreeController::Node* label = nullptr;
  for (std::size_t index = 0; index < count; ++index) {
    const Core::OCGTreeNode* child = collection.GetChild(index);
    switch (child->GetKind()) {
      case Core::OCGTreeNode::kGroupLeaf:
      case Core::OCGTreeNode::kTextLabel: {
        Controls::DefaultTreeController::Node* under = labelled && label ? label : parent;
        AddRow(under, child);
        if (child->GetKind() == Core::OCGTreeNode::kTextLabel) label = under->GetLastChild();
        break;
      }
      case Core::OCGTreeNode::kCollection: {
        const int kind = firstKind(*child);
        const auto& nested = static_cast<const Core::OCGCollections&>(*child);
        if (kind == Core::OCGTreeNode::kTextLabel)
          Populate(nested, label ? label : parent);
        else if (kind == Core::OCGTreeNode::kGroupLeaf && label)
          Populate(nested, label);
        break;
      }
      default: break;
    }
  }
}

void LayersTreeView::RefreshStates() {
  if (!controller_) return;
  for (Controls::TreeItem item = controller_->GetFirst(); item;) {
    auto* row = static_cast<Row*>(static_cast<Controls::DefaultTreeController::Node*>(item)->GetValue().get());
    if (row && row->Node() && row->Node()->GetKind() == Core::OCGTreeNode::kGroupLeaf)
      row->SetPicture(Picture(GetLayerState(row->Node())));
    // Depth first: the first child, else the next sibling of the row or of an ancestor.
    Controls::TreeItem next = controller_->GetFirstChild(item);
    // Climbs from a last child until an ancestor has a next sibling; after the last row none has,
    // and the walk ends.
    for (Controls::TreeItem at = item; !next && at; at = controller_->GetParent(at))
      next = controller_->GetNextSibling(at);
    item = next;
  }
  Redraw();
}

const Core::OCGTreeNode* LayersTreeView::NodeOf(Controls::TreeItem item) {
  if (!item) return nullptr;
  const auto* row =
      static_cast<const Row*>(static_cast<Controls::DefaultTreeController::Node*>(item)->GetValue().get());
  return row ? row->Node() : nullptr;
}

bool LayersTreeView::OnStateClick(Math::IntegerPoint point) {
  const Controls::TreeHitInfo hit = HitTest(point);
  const Core::OCGTreeNode* node = NodeOf(hit.item);
  if (!node || !(hit.flags & TreeHit::OnImage)) return false;
  const LayerState state = GetLayerState(node);
  if (state == kNoPicture) return false;
  // Taken without effect, so that the press does not go on to the tree as well.
  if (state == kLocked) return true;
  const auto config = DefaultConfig();
  if (!config) return true;
  // The new state is on exactly when the old one was kHidden. The whole tree is refreshed
  // afterwards, which also covers a group that the order lists more than once.
  config->SetState(static_cast<const Core::OCGTreeOCLeaf*>(node)->GetGroup(), state == kHidden);
  RefreshStates();
  if (services_.layersSwitched) services_.layersSwitched();
  return true;
}

// Only the press is held back; the matching release still reaches the tree.
void LayersTreeView::HandleInput(const Platform::Ui::InputEvent& event) {
  if (event.kind == Platform::Ui::InputKind::ButtonDown && event.button == Platform::Ui::MouseButton::Left &&
      OnStateClick(event.position))
    return;
  TreeView::HandleInput(event);
}

// States come from the configuration here, not from the rows' pictures, so the text can differ
// from what is drawn until RefreshStates runs.
std::vector<std::wstring> LayersTreeView::ShownTexts() {
  std::vector<std::wstring> texts;
  if (!controller_) return texts;
  for (Controls::TreeItem item = controller_->GetFirst(); item;) {
    std::wstring text(static_cast<std::size_t>(controller_->GetLevel(item)) * 4, L' ');
    const Core::OCGTreeNode* node = NodeOf(item);
    if (node && node->GetKind() == Core::OCGTreeNode::kGroupLeaf)
      text += L"[" + std::to_wstring(GetLayerState(node)) + L"] ";
    texts.push_back(text + controller_->GetText(item));
    Controls::TreeItem next = controller_->GetFirstChild(item);
    for (Controls::TreeItem at = item; !next && at; at = controller_->GetParent(at))
      next = controller_->GetNextSibling(at);
    item = next;
  }
  return texts;
}

}  // namespace Panes
