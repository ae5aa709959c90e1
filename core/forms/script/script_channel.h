#pragma once
// The connection between the program and its script process (script_process.h): whole messages
// over a stream socket, each a length then its bytes, written and read by one thread at a time.
// A message starts with its kind; texts keep every code unit, so a script's lone surrogates cross
// unchanged.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace JavaScript {

enum class ScriptMessage : std::uint8_t {
  // Program to script process.
  kOpenContext = 1,  // id, document-level scripts; answered by kResult, with host calls before it
  kCloseContext,  // id
  kBeginChain,  // id
  kEndChain,  // id
  kRun,  // id, text; answered by kResult, with host calls before it
  // Script process to program.
  kResult,  // outcome, text, error message, line, column
  kCall,  // a host call (ScriptHostCall) and its arguments; answered by kReply
  kReply,
  // Program to script process: a field event (field_event.h) for a field the program handed out.
  kRaiseEvent,  // id, field, event, name, value, script; answered by kEventAnswer, with host calls before it
  kBeginEvent,  // id, field, event, name, value; answered by kResult once the event is published
  kEndEvent,  // id; answered by kEventAnswer
  // Script process to program.
  kEventAnswer,  // outcome, rc, change, value
};

// What a script in the script process asks of the program.
enum class ScriptHostCall : std::uint8_t {
  kShowButtons = 1,  // title, message, buttons -> pressed
  kBeep,  // kind
  kRunCommand,  // id
  kGetText,  // key -> text
  kGetCurrentPage,  // -> present, page
  kGoToPage,  // page
  kGetZoom,  // -> present, percent
  kSetZoom,  // percent
  kMayPrint,  // -> bool
  kPrint,
  kCloseWithPrompt,
  kMail,  // to, cc, bcc, subject, message
  kBrowseForFile,  // -> present, path
  kGetPageCount,  // -> count
  kGetInfoText,  // entry -> present, text
  kSetInfoText,  // entry, text
  kGetFileName,  // -> present, name
  kGetFileSize,  // -> present, bytes
  kGetLayers,  // -> count, (number, generation)...
  kGetLayerName,  // number, generation -> present, name
  kSetLayerName,  // number, generation, name
  kGetLayerState,  // number, generation -> present, on
  kSetLayerState,  // number, generation, on
  kFindField,  // name -> has a form, field (0: none)
  kGetLongestFieldName,  // -> length
  kGetFieldDatum,  // field, property, flag -> datum
  kSetFieldDatum,  // field, property, flag, datum
  kGetFieldArray,  // field -> count, fields...
  kCalculateNow,
  kGetFieldCount,  // -> has a form, count
  kGetFieldName,  // n -> present, name
  kResetForm,  // count, names..., named
  kNewPage,  // given, after
};

class ScriptFrameWriter {
 public:
  explicit ScriptFrameWriter(ScriptMessage kind) { PutByte(static_cast<std::uint8_t>(kind)); }
  void PutByte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  void PutNumber(std::int64_t value);
  void PutReal(double value);
  void PutText(const std::wstring& text);
  void PutBytes(const std::string& bytes);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Reads what a writer put, in the same order; past the end or on a malformed field every read
// answers empty and Failed() turns true.
class ScriptFrameReader {
 public:
  explicit ScriptFrameReader(std::string bytes) : bytes_(std::move(bytes)) {}
  ScriptMessage Kind() { return static_cast<ScriptMessage>(Byte()); }
  std::uint8_t Byte();
  std::int64_t Number();
  double Real();
  std::wstring Text();
  std::string Bytes();
  bool Failed() const { return failed_; }

 private:
  bool Take(void* out, std::size_t size);

  std::string bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

class ScriptChannel {
 public:
  // The longest message either side takes: a script's text or answer of a quarter gigabyte.
  static constexpr std::size_t kLongestMessage = std::size_t{1} << 28;

  enum class Status { kMessage, kClosed, kTimedOut };

  ScriptChannel() = default;
  // Owns the socket.
  explicit ScriptChannel(int fd) : fd_(fd) {}
  ~ScriptChannel();
  ScriptChannel(const ScriptChannel&) = delete;
  ScriptChannel& operator=(const ScriptChannel&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // False once the peer has gone.
  bool Send(const ScriptFrameWriter& message);
  // The next message; kClosed when the peer has gone or sent a message over the bound, kTimedOut
  // when none began within `timeout` (none: as long as it takes).
  Status Receive(std::string& message, std::optional<std::chrono::milliseconds> timeout = std::nullopt);
  void Close();
  // Closes the socket held and takes this one.
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }

 private:
  bool WaitReadable(std::optional<std::chrono::milliseconds> timeout, bool& timedOut);

  int fd_ = -1;
  // Bytes read past the last message taken.
  std::string received_;
};

}  // namespace JavaScript
