/*
 * Sorts a page's objects into flow, behind and in-front lists through hooks that override the base
 * layering. Run starts the layering, the hooks place objects as the graph is taken apart, and Run
 * then restores page order and places what is left. The hooks share placed_, so the first decision
 * about an object stands.
 */
#include "main/convert/word/layout/text_layers_builder.h"

#include <algorithm>
#include <unordered_map>

namespace Converter::WordConverter {

TextLayersBuilder::TextLayersBuilder(const Objects& objects, Objects& mainFlow, Objects& behindText, Objects& inFront)
    : Core::LayersBuilder<Object>(objects),
      objects_(&objects),
      mainFlow_(&mainFlow),
      behindText_(&behindText),
      inFront_(&inFront) {}

bool TextLayersBuilder::IsConnected(const ExtractedObject& a, const ExtractedObject& b) {
  Math::Rectangle first = a.GetBounds();
  Math::Rectangle second = b.GetBounds();
  // Bounds may arrive with swapped edges, so both copies are normalized before they are
  // intersected. Boxes that only share an edge have no common width or height and stay unlinked.
  first.Normalize();
  second.Normalize();
  Math::Rectangle common = first;
  if (!common.Intersect(second)) return false;
  return common.GetWidth() >= kMinOverlap && common.GetHeight() >= kMinOverlap;
}

void TextLayersBuilder::Run() {
  // The limit has to be set before Build, whose false result means the page was not layered.
  LimitEdges(kMaxEdges);
  const bool layered = Build();
  if (!layered) {
    mainFlow_->clear();
    topDown_.clear();
  }
  // With A taken from the top first and B second, topDown_ is A, B and the list gets B, A ahead of
  // what it already held.
  inFront_->insert(inFront_->begin(), topDown_.rbegin(), topDown_.rend());
  topDown_.clear();
  // The flow keeps the page's order, whatever order the graph gave its text up in.
  std::unordered_map<const ExtractedObject*, std::size_t> order;
  for (std::size_t i = 0; i < objects_->size(); ++i) order.emplace((*objects_)[i].get(), i);
  std::stable_sort(mainFlow_->begin(), mainFlow_->end(),
                   [&order](const Object& a, const Object& b) { return order[a.get()] < order[b.get()]; });
  // What the layering left (a page too dense to layer) flows when it may and floats otherwise.
  for (const Object& object : *objects_) {
    if (!object || placed_.count(object.get()) != 0) continue;
    placed_.insert(object.get());
    (object->IsFlowText() ? mainFlow_ : behindText_)->push_back(object);
  }
}

bool TextLayersBuilder::HasEdge(const Object& a, const Object& b) { return a && b && IsConnected(*a, *b); }

bool TextLayersBuilder::IsLayerItem(const Object& item) { return item && item->IsFlowText(); }

void TextLayersBuilder::Float(const Object& object, int side) {
  if (!object || !placed_.insert(object.get()).second) return;
  if (side == 1) {
    behindText_->push_back(object);
  } else {
    topDown_.push_back(object);
  }
}

void TextLayersBuilder::ProcessFreeEnd(Vertex& vertex, int side) {
  // Depth first, as a recursion would: a neighbour is peeled as soon as its last link on this side
  // goes, and the links of the nodes still being worked through count as present until their turn.
  struct Frame {
    Vertices next;
    std::size_t index = 0;
  };
  std::unordered_map<Vertex*, int> pending;
  std::vector<Frame> frames;
  const auto peel = [&](Vertex& node) {
    Float(node.GetItem(), side);
    // The neighbours are read before RemoveVertex takes the node's links away.
    Frame frame{GetNeighbours(node, side), 0};
    for (Vertex* neighbour : frame.next) ++pending[neighbour];
    RemoveVertex(node, side);
    frames.push_back(std::move(frame));
  };
  peel(vertex);
  while (!frames.empty()) {
    Frame& frame = frames.back();
    if (frame.index == frame.next.size()) {
      frames.pop_back();
      continue;
    }
    Vertex* neighbour = frame.next[frame.index++];
    // Say T links to X and Y, and X links to Y. Peeling T counts Y once and peeling X counts it
    // again; X's turn lowers Y to 1 and skips it, and T's turn reaches 0, so Y floats after X.
    if (--pending[neighbour] != 0) continue;
    const bool exposed = side == 0 ? !neighbour->HasInEdges() : !neighbour->HasOutEdges();
    // peel pushes to frames and may move its storage, so the frame reference must not be used
    // after this call.
    if (exposed && !IsLayerItem(neighbour->GetItem())) peel(*neighbour);
  }
}

void TextLayersBuilder::RemoveLayer(Vertices& layer, int side) {
  for (Vertex* vertex : layer) {
    Float(vertex->GetItem(), side);
    RemoveVertex(*vertex, side);
  }
  layer.clear();
}

void TextLayersBuilder::OnIsolated(const Object& item) {
  // An object that overlaps nothing joins the flow even when it is not flowing text.
  if (item && placed_.insert(item.get()).second) mainFlow_->push_back(item);
}

double TextLayersBuilder::GetLayerWeight(const Vertices& layer) {
  double weight = 0;
  for (const Vertex* vertex : layer) {
    if (!vertex->GetItem()) continue;
    const Math::Rectangle bounds = vertex->GetItem()->GetBounds();
    weight += static_cast<double>(bounds.GetWidth()) * static_cast<double>(bounds.GetHeight());
  }
  return weight;
}

void TextLayersBuilder::OnFinished(const Vertices& sources, const Vertices& sinks) {
  // A vertex that is both a source and a sink is offered twice; OnIsolated places it once.
  for (const Vertices* side : {&sources, &sinks}) {
    for (const Vertex* vertex : *side) OnIsolated(vertex->GetItem());
  }
}

}  // namespace Converter::WordConverter
