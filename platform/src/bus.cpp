/*
 * Wraps an sd-bus connection to the session bus: it exports methods, calls those of others, sends
 * and matches signals, and runs a poll loop that dispatches what arrives. Incoming messages reach
 * the static callbacks of Impl, which turn them into BusValues, run the registered function and,
 * for a call, send back its result or an error. A signal handler's exception is parked in Impl
 * until Run raises it. Stop touches only an atomic flag and an eventfd, which wakes the poll in
 * Run. Failures of sd-bus itself surface as BusError.
 */
#include "platform/bus.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <limits>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/diagnostic_log.h"
#include "systemd_library.h"

namespace Platform {

namespace {

// Frees an sd-bus error on every path.
struct ErrorHolder {
  // Must start as the null error: the destructor frees it even when no call has filled it in.
  sd_bus_error error = SD_BUS_ERROR_NULL;
  ~ErrorHolder() { Systemd().sd_bus_error_free(&error); }
};

// Drops one message reference on every path, including a throw from Append or Check. Unref accepts
// null, so a holder whose message was never created is fine.
struct MessageHolder {
  sd_bus_message* message = nullptr;
  ~MessageHolder() { Systemd().sd_bus_message_unref(message); }
};

// The error for a negative sd-bus result, named as D-Bus names the errno value.
[[noreturn]] void Raise(int result, const char* what) {
  // Expects a negative errno value, which is why callers with a plain errno pass -errno. The
  // result -EACCES, for example, gives the D-Bus AccessDenied name and the text of
  // strerror(EACCES).
  ErrorHolder holder;
  Systemd().sd_bus_error_set_errno(&holder.error, result);
  throw BusError(holder.error.name != nullptr ? holder.error.name : "org.freedesktop.DBus.Error.Failed",
                 std::string(what) + ": " + std::strerror(-result));
}

// Only negative results are failures; sd-bus also returns positive values for success, so a test
// against zero would reject good calls.
void Check(int result, const char* what) {
  if (result < 0) Raise(result, what);
}

// Adds the values in order, each as one basic type: string as 's', bool as 'b', integer as 'x'.
// Integers go out as 64 bits whatever their size, so a method that declares 'i' or 'u' does not
// get a matching signature from here.
void Append(sd_bus_message* message, const BusValues& values) {
  for (const BusValue& value : values) {
    int result = 0;
    if (const auto* text = std::get_if<std::string>(&value)) {
      // The bus carries valid UTF-8 without NULs only.
      if (text->find('\0') != std::string::npos) {
        throw BusError("org.freedesktop.DBus.Error.InvalidArgs", "string argument with a NUL");
      }
      result = Systemd().sd_bus_message_append_basic(message, 's', text->c_str());
    } else if (const auto* flag = std::get_if<bool>(&value)) {
      // sd-bus reads a 'b' through a pointer to int, so the address of a one-byte bool would make
      // it read past the value.
      const int bit = *flag ? 1 : 0;
      result = Systemd().sd_bus_message_append_basic(message, 'b', &bit);
    } else {
      const std::int64_t number = std::get<std::int64_t>(value);
      result = Systemd().sd_bus_message_append_basic(message, 'x', &number);
    }
    // EINVAL here is blamed on the value, such as text that is not UTF-8, and so is reported as
    // InvalidArgs instead of going through Raise.
    if (result == -EINVAL) throw BusError("org.freedesktop.DBus.Error.InvalidArgs", "argument not valid on the bus");
    Check(result, "append argument");
  }
}

// The counterpart of Append, but wider: 'i', 'u' and 'x' all end up as std::int64_t, which holds
// each of their values. Any other type, arrays and variants included, throws InvalidArgs. What
// that means depends on the user: OnCall answers with the error, OnSignal ignores the signal, and
// Call passes it to its caller.
BusValues Read(sd_bus_message* message) {
  BusValues values;
  while (true) {
    char type = 0;
    const char* contents = nullptr;
    const int more = Systemd().sd_bus_message_peek_type(message, &type, &contents);
    Check(more, "read argument");
    // Zero from the peek means that no argument is left; a message without arguments therefore
    // gives an empty list.
    if (more == 0) return values;
    int result = 0;
    switch (type) {
      case 's': {
        const char* text = nullptr;
        result = Systemd().sd_bus_message_read_basic(message, 's', &text);
        if (result > 0) values.emplace_back(std::string(text));
        break;
      }
      case 'b': {
        int flag = 0;
        result = Systemd().sd_bus_message_read_basic(message, 'b', &flag);
        if (result > 0) values.emplace_back(flag != 0);
        break;
      }
      case 'i': {
        std::int32_t number = 0;
        result = Systemd().sd_bus_message_read_basic(message, 'i', &number);
        if (result > 0) values.emplace_back(std::int64_t{number});
        break;
      }
      case 'u': {
        std::uint32_t number = 0;
        result = Systemd().sd_bus_message_read_basic(message, 'u', &number);
        if (result > 0) values.emplace_back(std::int64_t{number});
        break;
      }
      case 'x': {
        std::int64_t number = 0;
        result = Systemd().sd_bus_message_read_basic(message, 'x', &number);
        if (result > 0) values.emplace_back(number);
        break;
      }
      default: throw BusError("org.freedesktop.DBus.Error.InvalidArgs", std::string("argument of type ") + type);
    }
    Check(result, "read argument");
  }
}

// The login session of a process, read now; nothing when the process is gone.
std::optional<std::uint32_t> SessionOf(std::uint32_t pid) {
  // Read into 64 bits, so that the 4294967295 shown for no session is parsed as a number and then
  // mapped to 0, not mistaken for a failed read.
  std::ifstream file("/proc/" + std::to_string(pid) + "/sessionid");
  std::uint64_t id = 0;
  if (!(file >> id)) return std::nullopt;
  // The kernel shows 2^32 - 1 for a process that belongs to no login session.
  return id >= 0xFFFFFFFFu ? 0u : static_cast<std::uint32_t>(id);
}

// Asks for the sender's pid and effective uid, then adds the login session from /proc. Nothing is
// returned unless all three were found, so a method never runs with a half-filled caller; OnCall
// answers such a call with access denied.
std::optional<BusCaller> CallerOf(sd_bus_message* message) {
  sd_bus_creds* creds = nullptr;
  if (Systemd().sd_bus_query_sender_creds(message, SD_BUS_CREDS_PID | SD_BUS_CREDS_EUID, &creds) < 0)
    return std::nullopt;
  BusCaller caller;
  pid_t pid = 0;
  uid_t uid = 0;
  const bool known =
      Systemd().sd_bus_creds_get_pid(creds, &pid) >= 0 && Systemd().sd_bus_creds_get_euid(creds, &uid) >= 0 && pid > 0;
  // Released before the result is looked at, so that both the early return and the normal path
  // have given the credentials up. The pid and uid are already copied out.
  Systemd().sd_bus_creds_unref(creds);
  if (!known) return std::nullopt;
  caller.uid = static_cast<std::uint32_t>(uid);
  caller.pid = static_cast<std::uint32_t>(pid);
  const std::optional<std::uint32_t> session = SessionOf(caller.pid);
  if (!session) return std::nullopt;
  caller.sessionId = *session;
  return caller;
}

// One exported method, and the user data that sd-bus hands back to OnCall. Several entries may
// share a path, each with its own callback registration.
struct Export {
  std::string path;
  std::string interface;
  std::string member;
  Bus::Method method;
  Bus::MethodShape shape;
  // Every export of the connection, for the introspection of the object.
  const std::list<Export>* all = nullptr;
};

// The complete types of a signature, one by one ("sa{sv}x": "s", "a{sv}", "x").
std::vector<std::string> CompleteTypes(const std::string& signature) {
  // Walks the signature once, with `start` at the first character not yet handed out and `depth`
  // counting open brackets. An empty signature gives no types, and a piece left incomplete at the
  // end is not returned.
  std::vector<std::string> types;
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t at = 0; at < signature.size(); ++at) {
    const char c = signature[at];
    if (c == '(' || c == '{') ++depth;
    if (c == ')' || c == '}') --depth;
    // An array's type goes on with its element.
    if (depth == 0 && c != 'a') {
      // In "aas" both a's are passed over and the 's' at index 2 closes a single type of length 3.
      // In "a{sv}" nothing closes until the brace at index 4 brings the depth back to 0.
      types.push_back(signature.substr(start, at + 1 - start));
      start = at + 1;
    }
  }
  return types;
}

// Whether `entry` is the first export of its object.
bool AnswersIntrospection(const Export& entry) {
  // Compares addresses, not contents: `entry` has to be the list's own element, as a copy would
  // never be found to be the first.
  for (const Export& other : *entry.all) {
    if (other.path == entry.path) return &other == &entry;
  }
  return false;
}

// The introspection of object `path`: its exported methods, by interface, and the standard ones.
std::string IntrospectionOf(const std::list<Export>& exports, const std::string& path) {
  // Groups the methods by interface, since exports of one interface need not follow each other and
  // each interface should appear once. The map orders interfaces by name; methods keep the order
  // in which they were exported.
  std::map<std::string, std::string> interfaces;
  for (const Export& entry : exports) {
    if (entry.path != path) continue;
    std::string& text = interfaces[entry.interface];
    text += "  <method name=\"" + entry.member + "\">\n";
    for (const std::string& type : CompleteTypes(entry.shape.in)) {
      text += "   <arg type=\"" + type + "\" direction=\"in\"/>\n";
    }
    for (const std::string& type : CompleteTypes(entry.shape.out)) {
      text += "   <arg type=\"" + type + "\" direction=\"out\"/>\n";
    }
    text += "  </method>\n";
  }
  std::string xml =
      "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>\n"
      " <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
      "  <method name=\"Introspect\">\n   <arg name=\"xml_data\" type=\"s\" direction=\"out\"/>\n  </method>\n"
      " </interface>\n"
      " <interface name=\"org.freedesktop.DBus.Peer\">\n"
      "  <method name=\"Ping\"/>\n"
      "  <method name=\"GetMachineId\">\n   <arg name=\"machine_uuid\" type=\"s\" direction=\"out\"/>\n  </method>\n"
      " </interface>\n";
  for (const auto& [name, methods] : interfaces)
    xml += " <interface name=\"" + name + "\">\n" + methods + " </interface>\n";
  return xml + "</node>\n";
}

// User data of OnSignal for one match; `pending` points at the single slot in Impl that all
// subscriptions share.
struct Subscription {
  Bus::SignalHandler handler;
  // Where a handler's exception waits for the loop to raise it again (it cannot cross sd-bus).
  std::exception_ptr* pending;
};

}  // namespace

// Owns the connection and everything that sd-bus points back to. It lives on the heap and stays
// there, so the addresses of `exports` and `pending` stored in the entries remain valid.
struct Bus::Impl {
  sd_bus* bus = nullptr;
  int wake = -1;
  std::atomic<bool> stopping{false};
  std::atomic<bool> releasing{false};
  // Taken by OwnName; the loop's thread only.
  std::vector<std::string> ownedNames;
  // Stable addresses: sd-bus keeps pointers to them as the callbacks' user data.
  std::list<Export> exports;
  // A list for the same reason as the exports: growing a vector would move the entries that sd-bus
  // already points to.
  std::list<Subscription> subscriptions;
  // Holding a slot keeps its callback registered; dropping the last reference removes it.
  std::vector<sd_bus_slot*> slots;
  std::exception_ptr pending;

  ~Impl() {
    // Slots go first, so that no callback is registered any more when the entries, destroyed after
    // this body, disappear. The connection is then flushed, which gives queued replies and signals
    // a chance to leave.
    for (sd_bus_slot* slot : slots) Systemd().sd_bus_slot_unref(slot);
    if (bus != nullptr) Systemd().sd_bus_flush_close_unref(bus);
    if (wake >= 0) ::close(wake);
  }

  // Called for each message to the entry's path. Returning 0 leaves the message to the other
  // callbacks of that path, 1 says it was answered, and a negative value from sd_bus_error_set
  // makes sd-bus send the error.
  static int OnCall(sd_bus_message* message, void* data, sd_bus_error* error) {
    const auto* entry = static_cast<const Export*>(data);
    if (Systemd().sd_bus_message_is_method_call(message, "org.freedesktop.DBus.Introspectable", "Introspect")) {
      // The object's first export answers for all of them.
      if (!AnswersIntrospection(*entry)) return 0;
      return Systemd().sd_bus_reply_method_return(message, "s", IntrospectionOf(*entry->all, entry->path).c_str());
    }
    if (!Systemd().sd_bus_message_is_method_call(message, entry->interface.c_str(), entry->member.c_str())) return 0;
    // Nothing may be thrown through sd-bus: every failure becomes the caller's error answer.
    try {
      const std::optional<BusCaller> caller = CallerOf(message);
      if (!caller)
        return Systemd().sd_bus_error_set(error, SD_BUS_ERROR_ACCESS_DENIED, "the caller cannot be identified");
      // The arguments are read before the method is entered, so a call with an unsupported type is
      // refused without any effect.
      const BusValues result = entry->method(*caller, Read(message));
      MessageHolder reply;
      Check(Systemd().sd_bus_message_new_method_return(message, &reply.message), "reply");
      Append(reply.message, result);
      Check(Systemd().sd_bus_send(nullptr, reply.message, nullptr), "send reply");
      return 1;
    } catch (const BusError& failure) {
      // Keeps the name the method chose, so that the caller can tell failures apart; other
      // standard exceptions share the general Failed name.
      return Systemd().sd_bus_error_set(error, failure.Name().c_str(), failure.Message().c_str());
    } catch (const std::exception& failure) {
      return Systemd().sd_bus_error_set(error, SD_BUS_ERROR_FAILED, failure.what());
    } catch (...) {
      // The caller hears only that it failed: what was raised goes to the log.
      LogCaught("platform", "a bus method raised no standard exception");
      return Systemd().sd_bus_error_set(error, SD_BUS_ERROR_FAILED, "the method failed");
    }
  }

  static int OnSignal(sd_bus_message* message, void* data, sd_bus_error*) {
    const auto* entry = static_cast<const Subscription*>(data);
    BusValues arguments;
    try {
      arguments = Read(message);
    } catch (const BusError&) {
      // A signal with arguments of other types is not one of ours.
      return 0;
    }
    try {
      entry->handler(arguments);
    } catch (...) {
      // Only the first exception is kept if several handlers throw before Run gets to raise it.
      if (!*entry->pending) *entry->pending = std::current_exception();
    }
    // Zero lets further matches for the same signal see it too.
    return 0;
  }
};

Bus::Bus(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Bus::~Bus() = default;

std::unique_ptr<Bus> Bus::ConnectSession() {
  // Impl owns the connection from the first step, so a Check that throws on the way releases what
  // was opened.
  auto impl = std::make_unique<Impl>();
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr || *address == '\0') address = std::getenv("DBUS_STARTER_ADDRESS");
  if (address != nullptr && *address != '\0') {
    Check(Systemd().sd_bus_new(&impl->bus), "new bus");
    Check(Systemd().sd_bus_set_address(impl->bus, address), "bus address");
    Check(Systemd().sd_bus_set_bus_client(impl->bus, 1), "bus client");
    Check(Systemd().sd_bus_start(impl->bus), "connect to the bus");
  } else {
    Check(Systemd().sd_bus_open_user(&impl->bus), "connect to the user's bus");
  }
  // Non-blocking, because Run empties it by reading until a read fails; a blocking descriptor
  // would hang there.
  impl->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (impl->wake < 0) Raise(-errno, "stop descriptor");
  return std::unique_ptr<Bus>(new Bus(std::move(impl)));
}

std::string Bus::UniqueName() const {
  const char* name = nullptr;
  Check(Systemd().sd_bus_get_unique_name(impl_->bus, &name), "unique name");
  return name;
}

// Exclusive sets no flag, ReplaceExisting sets both, and the remaining case only lets others take
// the name later. Queueing is not asked for, so a name that is held and cannot be replaced raises
// a BusError. Only names really obtained are remembered for the release in Run.
void Bus::OwnName(const std::string& name, NameOwnership how) {
  std::uint64_t flags = 0;
  if (how != NameOwnership::Exclusive) flags |= SD_BUS_NAME_ALLOW_REPLACEMENT;
  if (how == NameOwnership::ReplaceExisting) flags |= SD_BUS_NAME_REPLACE_EXISTING;
  Check(Systemd().sd_bus_request_name(impl_->bus, name.c_str(), flags), "own name");
  impl_->ownedNames.push_back(name);
}

void Bus::ExportMethod(const std::string& path, const std::string& interface, const std::string& member, Method method,
                       MethodShape shape) {
  // Stored first, because sd-bus needs the address of the final list element and not of a
  // temporary.
  Export& entry = impl_->exports.emplace_back(
      Export{path, interface, member, std::move(method), std::move(shape), &impl_->exports});
  sd_bus_slot* slot = nullptr;
  Check(Systemd().sd_bus_add_object(impl_->bus, &slot, path.c_str(), &Impl::OnCall, &entry), "export method");
  impl_->slots.push_back(slot);
}

void Bus::ExportMethod(const BusInterface& where, const BusMethod& member, Method method) {
  ExportMethod(where.objectPath, where.interface, member.name, std::move(method), {member.in, member.out});
}

BusValues Bus::Call(const BusInterface& where, const BusMethod& member, const BusValues& arguments,
                    std::chrono::milliseconds timeout) {
  return Call(where.busName, where.objectPath, where.interface, member.name, arguments, timeout);
}

BusValues Bus::Call(const std::string& destination, const std::string& path, const std::string& interface,
                    const std::string& member, const BusValues& arguments, std::chrono::milliseconds timeout) {
  // Blocks until the answer or the time-out. An error sent by the other side keeps its own D-Bus
  // name and message; a failure without one is named from the errno value by Raise.
  MessageHolder call;
  Check(Systemd().sd_bus_message_new_method_call(impl_->bus, &call.message, destination.c_str(), path.c_str(),
                                                 interface.c_str(), member.c_str()),
        "new call");
  Append(call.message, arguments);
  // sd-bus takes 0 as its own default; a caller's time-out is at least one microsecond.
  const auto microseconds = std::max<std::int64_t>(1, std::chrono::microseconds(timeout).count());
  ErrorHolder error;
  MessageHolder reply;
  const int result = Systemd().sd_bus_call(impl_->bus, call.message, static_cast<std::uint64_t>(microseconds),
                                           &error.error, &reply.message);
  if (result < 0) {
    if (Systemd().sd_bus_error_is_set(&error.error)) {
      throw BusError(error.error.name, error.error.message != nullptr ? error.error.message : "");
    }
    Raise(result, "call");
  }
  return Read(reply.message);
}

void Bus::Emit(const std::string& path, const std::string& interface, const std::string& member,
               const BusValues& arguments) {
  MessageHolder signal;
  Check(
      Systemd().sd_bus_message_new_signal(impl_->bus, &signal.message, path.c_str(), interface.c_str(), member.c_str()),
      "new signal");
  Append(signal.message, arguments);
  Check(Systemd().sd_bus_send(impl_->bus, signal.message, nullptr), "send signal");
}

void Bus::Match(const std::string& interface, const std::string& member, SignalHandler handler) {
  // The two null arguments of the match below leave sender and path open, so the handler hears
  // this signal from any of them.
  Subscription& entry = impl_->subscriptions.emplace_back(Subscription{std::move(handler), &impl_->pending});
  sd_bus_slot* slot = nullptr;
  Check(Systemd().sd_bus_match_signal(impl_->bus, &slot, nullptr, nullptr, interface.c_str(), member.c_str(),
                                      &Impl::OnSignal, &entry),
        "match signal");
  impl_->slots.push_back(slot);
}

// Dispatches until Stop is called or the connection ends, both of which return normally.
// Exceptions from signal handlers and other sd-bus failures are thrown from here.
void Bus::Run() {
  while (!impl_->stopping.load()) {
    if (Systemd().sd_bus_is_open(impl_->bus) <= 0) break;
    const int processed = Systemd().sd_bus_process(impl_->bus, nullptr);
    // Looked at before the result, so that a handler's exception is not hidden by a connection
    // that broke in the same step. The exchange clears it first, or a later Run would raise it
    // again.
    if (impl_->pending) std::rethrow_exception(std::exchange(impl_->pending, nullptr));
    if (processed == -ECONNRESET || processed == -ENOTCONN) break;
    Check(processed, "process the bus");
    // Messages already read into sd-bus's queue do not make the descriptor readable, so the queue
    // is emptied before poll may sleep.
    if (processed > 0) continue;
    const int descriptor = Systemd().sd_bus_get_fd(impl_->bus);
    const int events = Systemd().sd_bus_get_events(impl_->bus);
    Check(descriptor, "bus descriptor");
    Check(events, "bus events");
    std::uint64_t until = 0;
    Check(Systemd().sd_bus_get_timeout(impl_->bus, &until), "bus time-out");
    int timeout = -1;
    // The largest value means no deadline, and -1 lets poll wait without limit. Any other value is
    // an absolute time on the monotonic clock, in microseconds.
    if (until != std::numeric_limits<std::uint64_t>::max()) {
      timespec now{};
      ::clock_gettime(CLOCK_MONOTONIC, &now);
      const std::uint64_t nowMicroseconds =
          static_cast<std::uint64_t>(now.tv_sec) * 1000000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
      const std::uint64_t left = until > nowMicroseconds ? until - nowMicroseconds : 0;
      // Rounded up: 1500 microseconds left give (1500 + 999) / 1000 = 2 ms. Rounding down would
      // wake the loop before the deadline and spin through it with zero waits. The cap keeps the
      // value within int.
      timeout = static_cast<int>(std::min<std::uint64_t>((left + 999) / 1000, 1u << 30));
    }
    // The eventfd stays readable once written, so a Stop that falls between the loop's test and
    // this poll still ends the wait at once.
    pollfd waiting[2] = {{descriptor, static_cast<short>(events), 0}, {impl_->wake, POLLIN, 0}};
    if (::poll(waiting, 2, timeout) < 0 && errno != EINTR) Raise(-errno, "wait on the bus");
  }
  if (impl_->releasing.exchange(false) && Systemd().sd_bus_is_open(impl_->bus) > 0) {
    // The bus routes nothing to a name once it has answered its release, so what it sent before
    // is already queued here: answered before the loop ends, not dropped with the connection.
    for (const std::string& name : std::exchange(impl_->ownedNames, {}))
      Systemd().sd_bus_release_name(impl_->bus, name.c_str());
    int processed = 0;
    // Runs the callbacks for what is queued and stops at 0 or at an error; nothing here waits for
    // new messages.
    while ((processed = Systemd().sd_bus_process(impl_->bus, nullptr)) > 0) {
      if (impl_->pending) std::rethrow_exception(std::exchange(impl_->pending, nullptr));
    }
    // Writes out the answers just produced before Run returns, without relying on the connection's
    // destruction.
    Systemd().sd_bus_flush(impl_->bus);
  }
  // The stop is used up, so that a later Run runs again.
  std::uint64_t count = 0;
  // A count left in the eventfd would make the next Run's first poll return at once.
  while (::read(impl_->wake, &count, sizeof count) > 0) {}
  impl_->stopping.store(false);
}

void Bus::StopReleasingNames() {
  // Set before Stop, so that a loop that sees the stop also sees that the names are to be
  // released.
  impl_->releasing.store(true);
  Stop();
}

void Bus::Stop() {
  // The flag comes before the write: a loop woken first would find no stop and could sleep again.
  // A Stop made before Run is kept, and that Run ends without entering its loop.
  impl_->stopping.store(true);
  const std::uint64_t one = 1;
  // Repeated only when interrupted. A full counter also fails the write, but then the descriptor
  // is already readable and the loop wakes anyway.
  while (::write(impl_->wake, &one, sizeof one) < 0 && errno == EINTR) {}
}

}  // namespace Platform
