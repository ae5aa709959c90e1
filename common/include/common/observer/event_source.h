#pragma once
// The listener registry of an event source.

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <map>
#include <mutex>

#include "common/observer/event_listener.h"

namespace ObserverGUI::Events {

// Listeners are called one after the other in the order they were added, on the firing thread.
// Adding, removing and firing may happen on different threads.
template <class Listener, class Event, void (Listener::*Handler)(const Event&)>
class EventSource {
 public:
  EventSource() = default;
  virtual ~EventSource() = default;
  EventSource(const EventSource&) = delete;
  EventSource& operator=(const EventSource&) = delete;

  // Connects the listener; one that is already connected stays connected once.
  void AddListener(Listener* listener) {
    if (listener == nullptr) return;
    std::lock_guard lock(mutex_);
    if (connections_.count(listener) != 0) return;
    connections_.emplace(listener, signal_.connect([listener](const Event& event) { (listener->*Handler)(event); }));
  }

  // Disconnects the listener; one that is not connected is ignored. When this returns, the
  // listener is not running on another thread and will not be called again, so it may be
  // destroyed. A handler may remove itself or others while it runs.
  void RemoveListener(Listener* listener) {
    // The lock is held while firing, so this waits for a firing on another thread to end.
    std::lock_guard lock(mutex_);
    auto it = connections_.find(listener);
    if (it == connections_.end()) return;
    it->second.disconnect();
    connections_.erase(it);
  }

  // Calls every connected listener with the event and returns when all have returned.
  void Fire(const Event& event) const {
    std::lock_guard lock(mutex_);
    signal_(event);
  }

 private:
  // Recursive, so that handlers may add or remove listeners of the source that fires them.
  mutable std::recursive_mutex mutex_;
  boost::signals2::signal<void(const Event&)> signal_;
  std::map<Listener*, boost::signals2::scoped_connection> connections_;
};

template <class Source>
class ChangeEventSource
    : public EventSource<ChangeListener<Source>, ChangeEvent<Source>, &ChangeListener<Source>::OnChange> {};

template <class Source>
class PropertyChangeSource : public EventSource<PropertyChangeListener<Source>, PropertyChangeEvent<Source>,
                                                &PropertyChangeListener<Source>::OnPropertyChange> {};

template <class Source>
class ActionEventSource
    : public EventSource<ActionListener<Source>, ActionEvent<Source>, &ActionListener<Source>::OnAction> {};

}  // namespace ObserverGUI::Events
