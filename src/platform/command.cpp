/*
 * Finds the row that a call names, checks the call's arguments and then its guard, and runs the
 * row's body on the event loop or on a worker. A call that is turned down, or whose body throws a
 * standard exception, is answered with a failure. The table is only read, and a worker goes on
 * referring to its row after `dispatch` has returned.
 */
#include "platform/command.hpp"

#include <fmt/core.h>

#include <algorithm>

#include "platform/runtime.hpp"

namespace pelmarsh_lib {
namespace {

/// What was expected, when the value is something else.
std::optional<std::string_view> mismatch(const Json& value, Type type) {
  const auto unless = [](bool fits, std::string_view expected) {
    return fits ? std::nullopt : std::optional(expected);
  };
  switch (type) {
    case Type::text:
      return unless(value.is_string(), "a string");
    case Type::texts:
      // An empty list passes, since no element of it fails the test.
      return unless(value.is_array() && std::ranges::all_of(value, &Json::is_string), "a list of strings");
    case Type::boolean:
      return unless(value.is_boolean(), "a boolean");
    case Type::number:
      return unless(value.is_number(), "a number");
    case Type::unsigned_integer:
      // For parsed JSON, 3 passes while -3 and 3.0 do not.
      return unless(value.is_number_unsigned(), "an unsigned integer");
    case Type::object:
      return unless(value.is_object(), "an object");
    case Type::list:
      return unless(value.is_array(), "a list");
  }
  return std::nullopt;
}

// A bytes payload fails at the first declared argument, even an optional one, so a row that takes
// bytes must declare none.
std::optional<std::string> fault_of(const Call& call, const Argument& argument) {
  if (call.body) {
    return fmt::format("command {} expected a value for key {} but the IPC call used a bytes payload", call.command,
                       argument.key);
  }
  const auto value = call.args.find(argument.key);
  if (value == call.args.end()) {
    // Only a missing key counts as left out: an explicit `null` goes on to the type check and
    // fails with "invalid type: null, expected a string".
    if (!argument.required) return std::nullopt;
    return fmt::format("command {} missing required key {}", call.command, argument.key);
  }
  const auto expected = mismatch(*value, argument.type);
  if (!expected) return std::nullopt;
  return fmt::format("invalid type: {}, expected {}", value->type_name(), *expected);
}

Result<void> admit(const Command& command, const Call& call) {
  for (const Argument& argument : command.arguments) {
    if (const auto fault = fault_of(call, argument)) {
      return failure(fmt::format("invalid args `{}` for command `{}`: {}", argument.key, call.command, *fault));
    }
  }
  return command.guard ? command.guard(call.window) : Result<void>();
}

// For a deferred body this catches only what it throws before it returns, not what its later work
// throws.
void run_body(const Command& command, Call call, const Reply& reply) {
  try {
    if (const auto* body = std::get_if<Body>(&command.body)) {
      reply((*body)(call));
    } else {
      std::get<DeferredBody>(command.body)(std::move(call), reply);
    }
  } catch (const std::exception& error) {
    reply(failure(error.what()));
  }
}

}  // namespace

bool dispatch(std::span<const Command> table, Call& call, const Reply& reply) {
  const auto row = std::ranges::find(table, call.command, &Command::name);
  if (row == table.end()) return false;
  const Command& command = *row;
  // The call is moved from only once its row is found and admitted, so after a false result the
  // caller can offer it to another table.
  if (const auto admitted = admit(command, call); !admitted) {
    reply(failure(admitted.error()));
  } else if (command.thread == Thread::loop) {
    run_body(command, std::move(call), reply);
  } else {
    // `mutable` lets the worker move the call out of the closure; the row is captured by
    // reference.
    spawn_worker([&command, owned = std::move(call), reply]() mutable { run_body(command, std::move(owned), reply); });
  }
  return true;
}

Result<Json> as_bytes_reply(const Result<std::string>& bytes) {
  if (!bytes) return failure(bytes.error());
  return Json::binary({bytes->begin(), bytes->end()});
}

}  // namespace pelmarsh_lib
