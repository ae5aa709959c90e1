#pragma once
// Peels a directed graph of items from its two ends. The graph is built from a pairwise test, each
// edge running from an item later in the input to an earlier one, so it has no cycle. Then, pass by
// pass, the ends of one side are taken away, the lighter side each time (the sources when both
// weigh the same), until every vertex left is a pure source or a pure sink. The subclass decides
// through the hooks what the edges are, what happens to each peeled side, to vertices that become
// isolated and to the two sides left at the end.
//
// Side 0 is the vertices without in-edges (sources), side 1 those without out-edges (sinks).

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <list>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Core {

template <class T>
class LayersBuilder {
 public:
  class Vertex;
  using Vertices = std::vector<Vertex*>;

 private:
  struct Edge;
  using EdgeList = std::list<std::unique_ptr<Edge>>;
  using VertexList = std::list<std::unique_ptr<Vertex>>;
  struct Adjacency {
    Vertex* other;
    typename EdgeList::iterator edge;
  };
  using AdjacencyList = std::list<Adjacency>;
  struct Edge {
    Vertex* source;
    Vertex* target;
    typename AdjacencyList::iterator out;  // in the source's out-edges
    typename AdjacencyList::iterator in;  // in the target's in-edges
  };

 public:
  class Vertex {
   public:
    explicit Vertex(const T& item) : item_(item) {}
    const T& GetItem() const { return item_; }
    bool HasInEdges() const { return !in_.empty(); }
    bool HasOutEdges() const { return !out_.empty(); }

   private:
    friend class LayersBuilder;
    T item_;
    AdjacencyList out_;
    AdjacencyList in_;
    typename VertexList::iterator place_;
  };

  // The items are read by Build only; the caller keeps them.
  explicit LayersBuilder(const std::vector<T>& items) : items_(&items) {}
  virtual ~LayersBuilder() = default;
  LayersBuilder(const LayersBuilder&) = delete;
  LayersBuilder& operator=(const LayersBuilder&) = delete;

  // Runs once; everything it produces goes out through the hooks. False, with no hook called after
  // the edge tests, when the graph would hold more edges than the limit.
  bool Build();

 protected:
  // Whether an edge runs from a's vertex to b's.
  virtual bool HasEdge(const T& a, const T& b) = 0;
  // Whether the item's vertex may be collected as an end.
  virtual bool IsLayerItem(const T& item) = 0;
  // Hands each end of the side whose item is no layer item to ProcessFreeEnd, in vertex order.
  virtual void ProcessFreeEnds(int side);
  virtual void ProcessFreeEnd(Vertex& vertex, int side) = 0;
  // Takes the layer away (RemoveVertex), leaving in the vector only vertices still in the graph.
  virtual void RemoveLayer(Vertices& layer, int side) = 0;
  virtual void OnIsolated(const T& item) = 0;
  virtual double GetLayerWeight(const Vertices& layer) = 0;
  virtual void OnFinished(const Vertices& sources, const Vertices& sinks) = 0;

  // Removes the vertex with every edge it has, then frees it. (The side names the edges the
  // callers expect it to have; edges on the other side are removed too, so that no vertex is left
  // pointing at a freed one.)
  void RemoveVertex(Vertex& vertex, int side);
  std::size_t GetVertexCount() const { return vertices_.size(); }
  // The vertices at the other end of the vertex's edges: the targets of its out-edges for side 0,
  // the sources of its in-edges for side 1, in edge order.
  Vertices GetNeighbours(const Vertex& vertex, int side) const;
  // Caps the edges of the graph (0: no cap); a page whose items all overlap one another would
  // otherwise hold a number of edges growing with the square of their number.
  void LimitEdges(std::size_t maxEdges) { maxEdges_ = maxEdges; }

 private:
  bool BuildGraph();
  void AddEdge(Vertex& source, Vertex& target);
  void RemoveEdge(typename EdgeList::iterator edge);
  // The ends of the side, in vertex order, whose items pass (or, with `layerItems` false, fail)
  // IsLayerItem.
  Vertices CollectEnds(int side, bool layerItems = true);
  // Hands the vertices on both sides to OnIsolated and removes them.
  void RemoveIsolated(Vertices& sources, Vertices& sinks);
  static bool IsEnd(const Vertex& vertex, int side) { return side == 0 ? !vertex.HasInEdges() : !vertex.HasOutEdges(); }

  const std::vector<T>* items_;
  VertexList vertices_;  // in creation order
  EdgeList edges_;
  std::size_t maxEdges_ = 0;
};

template <class T>
bool LayersBuilder<T>::Build() {
  if (!BuildGraph()) {
    edges_.clear();
    vertices_.clear();
    return false;
  }
  ProcessFreeEnds(0);
  ProcessFreeEnds(1);
  Vertices sources = CollectEnds(0);
  Vertices sinks = CollectEnds(1);
  for (;;) {
    const std::size_t before = vertices_.size();
    RemoveIsolated(sources, sinks);
    const int side = GetLayerWeight(sources) > GetLayerWeight(sinks) ? 1 : 0;
    RemoveLayer(side == 1 ? sinks : sources, side);
    if (vertices_.size() == sources.size() + sinks.size()) break;
    ProcessFreeEnds(side);
    (side == 0 ? sources : sinks) = CollectEnds(side);
    // A pass that removed nothing would repeat itself for ever (hooks that admit or remove no end).
    if (vertices_.size() == before) break;
  }
  OnFinished(sources, sinks);
  return true;
}

template <class T>
bool LayersBuilder<T>::BuildGraph() {
  for (auto item = items_->rbegin(); item != items_->rend(); ++item) {
    Vertex& r = *vertices_.emplace_back(std::make_unique<Vertex>(*item));
    r.place_ = std::prev(vertices_.end());
    for (const auto& s : vertices_) {
      if (!(s->item_ == r.item_) && HasEdge(s->item_, r.item_)) {
        if (maxEdges_ != 0 && edges_.size() == maxEdges_) return false;
        AddEdge(*s, r);
      }
    }
  }
  return true;
}

template <class T>
typename LayersBuilder<T>::Vertices LayersBuilder<T>::GetNeighbours(const Vertex& vertex, int side) const {
  Vertices neighbours;
  for (const Adjacency& adjacency : side == 0 ? vertex.out_ : vertex.in_) neighbours.push_back(adjacency.other);
  return neighbours;
}

template <class T>
void LayersBuilder<T>::AddEdge(Vertex& source, Vertex& target) {
  const auto edge = edges_.insert(edges_.end(), std::make_unique<Edge>(Edge{&source, &target, {}, {}}));
  (*edge)->out = source.out_.insert(source.out_.end(), Adjacency{&target, edge});
  (*edge)->in = target.in_.insert(target.in_.end(), Adjacency{&source, edge});
}

template <class T>
void LayersBuilder<T>::RemoveEdge(typename EdgeList::iterator edge) {
  Edge& e = **edge;
  e.source->out_.erase(e.out);
  e.target->in_.erase(e.in);
  edges_.erase(edge);
}

template <class T>
void LayersBuilder<T>::RemoveVertex(Vertex& vertex, int side) {
  AdjacencyList& first = side == 0 ? vertex.out_ : vertex.in_;
  AdjacencyList& second = side == 0 ? vertex.in_ : vertex.out_;
  while (!first.empty()) RemoveEdge(first.front().edge);
  while (!second.empty()) RemoveEdge(second.front().edge);
  vertices_.erase(vertex.place_);
}

template <class T>
typename LayersBuilder<T>::Vertices LayersBuilder<T>::CollectEnds(int side, bool layerItems) {
  Vertices ends;
  for (const auto& vertex : vertices_) {
    if (IsEnd(*vertex, side) && IsLayerItem(vertex->item_) == layerItems) ends.push_back(vertex.get());
  }
  return ends;
}

template <class T>
void LayersBuilder<T>::ProcessFreeEnds(int side) {
  for (Vertex* vertex : CollectEnds(side, false)) ProcessFreeEnd(*vertex, side);
}

template <class T>
void LayersBuilder<T>::RemoveIsolated(Vertices& sources, Vertices& sinks) {
  const std::unordered_set<Vertex*> sinkSet(sinks.begin(), sinks.end());
  Vertices isolated;
  for (Vertex* vertex : sources) {
    if (sinkSet.count(vertex) != 0) isolated.push_back(vertex);
  }
  if (isolated.empty()) return;
  const std::unordered_set<Vertex*> isolatedSet(isolated.begin(), isolated.end());
  const auto isIsolated = [&isolatedSet](Vertex* vertex) { return isolatedSet.count(vertex) != 0; };
  std::erase_if(sources, isIsolated);
  std::erase_if(sinks, isIsolated);
  for (Vertex* vertex : isolated) {
    OnIsolated(vertex->item_);
    RemoveVertex(*vertex, 0);
  }
}

}  // namespace Core
