#pragma once
// Listeners of the observer model. Handlers run on the thread that fires the event, usually a
// worker: they must not wait for another thread (in particular the GUI thread) and reach windows
// only by posting to them.

#include "common/observer/event_object.h"

namespace ObserverGUI::Events {

class EventListener {
 public:
  EventListener() = default;
  virtual ~EventListener() = default;
  EventListener(const EventListener&) = delete;
  EventListener& operator=(const EventListener&) = delete;
};

template <class Source>
class ChangeListener : public EventListener {
 public:
  virtual void OnChange(const ChangeEvent<Source>& event) = 0;
};

template <class Source>
class PropertyChangeListener : public EventListener {
 public:
  virtual void OnPropertyChange(const PropertyChangeEvent<Source>& event) = 0;
};

template <class Source>
class ActionListener : public EventListener {
 public:
  virtual void OnAction(const ActionEvent<Source>& event) = 0;
};

}  // namespace ObserverGUI::Events
