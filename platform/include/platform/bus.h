#pragma once
// A connection to the user's session message bus: own a name, export methods, call with a
// time-out, emit and match signals, and run a loop that another thread can stop. Arguments are
// strings (UTF-8), booleans and integers.
//
// One thread uses a connection; only the stops may come from another.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/bus_interface.h"

namespace Platform {

// A failure on the bus, with the D-Bus error name (such as
// "org.freedesktop.DBus.Error.ServiceUnknown"). A method that throws it answers its caller with
// that name and message.
class BusError : public std::runtime_error {
 public:
  BusError(std::string name, const std::string& message)
      : std::runtime_error(name + ": " + message), name_(std::move(name)), message_(message) {}
  const std::string& Name() const { return name_; }
  const std::string& Message() const { return message_; }

 private:
  std::string name_;
  std::string message_;
};

using BusValue = std::variant<std::string, bool, std::int64_t>;
using BusValues = std::vector<BusValue>;

// Who made a call, as the bus and the kernel know it at the time of the call.
struct BusCaller {
  std::uint32_t uid = 0;
  std::uint32_t pid = 0;
  // The login (audit) session of the calling process; 0 when it belongs to none.
  std::uint32_t sessionId = 0;
};

class Bus {
 public:
  using Method = std::function<BusValues(const BusCaller& caller, const BusValues& arguments)>;
  using SignalHandler = std::function<void(const BusValues& arguments)>;

  // Connects to the session bus ($DBUS_SESSION_BUS_ADDRESS, else the address a bus that started
  // this program gave it, else the user's bus). Raises BusError.
  static std::unique_ptr<Bus> ConnectSession();
  ~Bus();
  Bus(const Bus&) = delete;
  Bus& operator=(const Bus&) = delete;

  // This connection's unique name (":1.42").
  std::string UniqueName() const;

  // How OwnName takes a name: an exclusive or replaceable owner keeps it; a replaceable one gives
  // it up to a connection that asks to replace it (and is told by the bus's NameLost signal).
  enum class NameOwnership { Exclusive, Replaceable, ReplaceExisting };

  // Takes a well-known name; raises BusError when another connection has it and keeps it.
  // ReplaceExisting takes it from a replaceable owner and is replaceable itself.
  void OwnName(const std::string& name, NameOwnership how = NameOwnership::Exclusive);

  // The D-Bus signatures of a method's arguments and of its answer, as introspection lists them.
  struct MethodShape {
    std::string in;
    std::string out;
  };

  // Answers calls of `interface`.`member` on the object `path` with `method`. A call whose
  // caller cannot be identified is refused (org.freedesktop.DBus.Error.AccessDenied). The object's
  // introspection lists the method with `shape`.
  void ExportMethod(const std::string& path, const std::string& interface, const std::string& member, Method method,
                    MethodShape shape = {});
  // Exports `method` as the declared `member` of `where`'s object and interface.
  void ExportMethod(const BusInterface& where, const BusMethod& member, Method method);

  // Calls a method and waits at most `timeout` for its answer. Raises BusError with the answer's
  // error name, or the bus's when there was no answer.
  BusValues Call(const std::string& destination, const std::string& path, const std::string& interface,
                 const std::string& member, const BusValues& arguments, std::chrono::milliseconds timeout);
  // Calls the declared `member` of the service's object and interface `where`.
  BusValues Call(const BusInterface& where, const BusMethod& member, const BusValues& arguments,
                 std::chrono::milliseconds timeout);

  void Emit(const std::string& path, const std::string& interface, const std::string& member,
            const BusValues& arguments);
  // Calls `handler` for each signal `interface`.`member` that the loop receives from anyone.
  void Match(const std::string& interface, const std::string& member, SignalHandler handler);

  // Dispatches calls and signals until Stop or until the bus goes away. Raises BusError on a
  // failure of the connection.
  void Run();
  // Ends Run from any thread (also one that is about to start).
  void Stop();
  // Ends Run as Stop does, after giving up the names this connection took and answering the
  // calls that reached it before: a later call goes to the next owner, or the bus starts one.
  void StopReleasingNames();

 private:
  struct Impl;
  explicit Bus(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
