#pragma once
// The engine's window notifications, one virtual operation per notification code. The owner T
// derives from it; exceptions from the operations never reach the engine (they answer 0).

#include "common/caught_exception.h"
#include "panekit/view/html_event_params.h"

namespace Panekit {

template <class T>
class HtmlNotificationHandler {
 public:
  HtmlNotificationHandler() = default;
  HtmlNotificationHandler(const HtmlNotificationHandler&) = default;
  HtmlNotificationHandler& operator=(const HtmlNotificationHandler&) = default;

  virtual long OnCreateControl(CreateControlParams*) { return 0; }
  virtual long OnControlCreated(CreateControlParams*) { return 0; }
  virtual long OnDestroyControl(DestroyControlParams*) { return 0; }
  virtual long OnLoadData(LoadDataParams*) { return 0; }
  virtual long OnDataLoaded(DataLoadedParams*) { return 0; }
  virtual long OnDocumentComplete() { return 0; }
  virtual long OnDocumentLoaded() { return 0; }
  virtual long OnAttachBehavior(AttachBehaviorParams*) { return 0; }
  virtual long OnDialogCreated(NotificationHeader*) { return 0; }
  virtual long OnDialogClose(DialogCloseParams*) { return 0; }

  // `lParam` points at the notification, which begins with its header.
  long HandleNotification(unsigned /*message*/, MessageWParam /*wParam*/, MessageLParam lParam) {
    auto* header = reinterpret_cast<NotificationHeader*>(lParam);
    if (header == nullptr) return 0;
    try {
      switch (header->code) {
        case Notification::CreateControl: return OnCreateControl(static_cast<CreateControlParams*>(header));
        case Notification::ControlCreated: return OnControlCreated(static_cast<CreateControlParams*>(header));
        case Notification::DestroyControl: return OnDestroyControl(static_cast<DestroyControlParams*>(header));
        case Notification::LoadData: return OnLoadData(static_cast<LoadDataParams*>(header));
        case Notification::DataLoaded: return OnDataLoaded(static_cast<DataLoadedParams*>(header));
        case Notification::DocumentComplete: return OnDocumentComplete();
        case Notification::DocumentLoaded: return OnDocumentLoaded();
        case Notification::AttachBehavior: return OnAttachBehavior(static_cast<AttachBehaviorParams*>(header));
        case Notification::DialogCreated: return OnDialogCreated(header);
        case Notification::DialogCloseRequest: return OnDialogClose(static_cast<DialogCloseParams*>(header));
        default: return 0;
      }
    } catch (...) {
      Common::LogCaught("panekit/view", "a notification handler failed; taken as not handled");
      return 0;
    }
  }

  static long Callback(unsigned message, MessageWParam wParam, MessageLParam lParam, void* parameter) {
    if (parameter == nullptr) return 0;
    return static_cast<HtmlNotificationHandler*>(static_cast<T*>(parameter))
        ->HandleNotification(message, wParam, lParam);
  }

 protected:
  ~HtmlNotificationHandler() = default;
};

}  // namespace Panekit
