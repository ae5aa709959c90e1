#pragma once
// The running instance as other processes find it: its record under "RuntimeParams" (named by the
// main window's number, "0x%.8x") and the local channel of the same name, on which the frame's
// messages arrive. The channel's thread hands each message to the GUI thread: posted ones are
// answered at once, sent ones once the frame has answered them. A window counts as "still a
// window" while its channel answers.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/local_channel.h"
#include "platform/ui/window_id.h"

// The frame's messages (window-message numbers, kept for the record's readers).
namespace FrameMessage {
inline constexpr std::uint32_t Close = 0x0010;  // the frame closes as the user would close it
inline constexpr std::uint32_t Restore = 0x0112;  // back from minimised, to the front
inline constexpr std::uint32_t HandOver = 0x401;  // opens the path stored as "File"
inline constexpr std::uint32_t OpenPath = 0x402;  // opens the UTF-8 path of the payload
inline constexpr std::uint32_t CloseDocuments = 0x403;
inline constexpr std::uint32_t FirstView = 0x404;
inline constexpr std::uint32_t DocumentFrame = 0x405;  // payload: the document number in decimal
inline constexpr std::uint32_t CloseApplication = 0x406;
inline constexpr std::uint32_t StampsChanged = 0x40A;
inline constexpr std::int32_t Fail = static_cast<std::int32_t>(0x80004005);
// Whether the sender waits for the frame's own answer.
bool IsSent(std::uint32_t message);
}  // namespace FrameMessage

namespace Frame {

class InstanceRecord {
 public:
  // Runs on the GUI thread for each message; its result is the answer.
  using Handler = std::function<std::int32_t(std::uint32_t message, const std::string& payload)>;

  InstanceRecord() = default;
  ~InstanceRecord();
  InstanceRecord(const InstanceRecord&) = delete;
  InstanceRecord& operator=(const InstanceRecord&) = delete;

  // Writes the record of `mainWindow` and opens its channel. Settings errors are not caught.
  void Register(Platform::Ui::WindowId mainWindow, Handler handler);
  // Closes the channel (messages not yet handled are dropped) and deletes the record; settings
  // errors are ignored. The key stays, so a second call only tries the deletion again.
  void Unregister();
  const std::wstring& Key() const { return key_; }

  // Whether the instance of that main window number still answers.
  static bool IsWindow(std::uint32_t mainWindow);
  // Sends `message` to the instance of `mainWindow`; its answer, nothing when it does not answer.
  static std::optional<std::int32_t> Send(std::uint32_t mainWindow, std::uint32_t message,
                                          const std::string& payload = {});

  // The local time as the record keeps it: "%d.%m.%Y %H:%M:%S".
  static std::wstring StartTimeText();

  // The text of `path` stored as "File" for a hand-over. Settings hold text: a path whose bytes
  // are not UTF-8 is stored as a "file://" address, each byte outside ASCII and "%" percent-encoded,
  // so that it arrives whole; any other path as it stands.
  static std::wstring HandOverText(const std::filesystem::path& path);
  // The bytes of the path that a hand-over's text names.
  static std::string HandedOverPath(const std::wstring& text);

 private:
  struct Shared;
  std::wstring key_;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<Platform::LocalChannel> channel_;
};

}  // namespace Frame
