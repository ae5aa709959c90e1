#pragma once
// The events of the observer model: small values made on the firing code's stack.

namespace ObserverGUI::Events {

template <class Source>
class EventObject {
 public:
  explicit EventObject(Source* source) : source(source) {}
  virtual ~EventObject() = default;

  // The object that raised the event.
  Source* source;
};

// The progress, the caption or both changed.
template <class Source>
class ChangeEvent : public EventObject<Source> {
 public:
  using EventObject<Source>::EventObject;
};

// A property of the source changed; the source's class names its property numbers.
template <class Source>
class PropertyChangeEvent : public EventObject<Source> {
 public:
  PropertyChangeEvent(Source* source, int property) : EventObject<Source>(source), property(property) {}

  int property;
};

// The source (a button) was pressed.
template <class Source>
class ActionEvent : public EventObject<Source> {
 public:
  using EventObject<Source>::EventObject;
};

}  // namespace ObserverGUI::Events
