#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/json.hpp"
#include "platform/result.hpp"

// Commands as rows of a table, and the one routine that runs a row.
namespace pelmarsh_lib {

struct Call {
  std::string command;
  /// The label of the calling window.
  std::string window;
  Json args = Json::object();
  /// Set when the page sent raw bytes in place of `args`.
  std::optional<std::string> body;
  /// By lower-case name.
  std::map<std::string, std::string> headers;

  /// For an argument that the command's row declares as a text.
  [[nodiscard]] const std::string& text(const char* key) const { return args.at(key).get_ref<const std::string&>(); }
};

/// Answers one call, once, from any thread. A binary value reaches the page as bytes.
using Reply = std::function<void(Result<Json>)>;

enum class Thread { loop, worker };

enum class Type { text, texts, boolean, number, unsigned_integer, object, list };

struct Argument {
  const char* key;
  Type type = Type::text;
  bool required = true;
};

/// Given the label of the calling window.
using Guard = Result<void> (*)(std::string_view window);

using Body = std::function<Result<Json>(const Call&)>;

/// A body that answers later: it keeps `Reply` and calls it when its work is done.
using DeferredBody = std::function<void(Call, Reply)>;

struct Command {
  std::string_view name;
  Thread thread;
  /// Checked in this order, before the guard.
  std::vector<Argument> arguments;
  /// Null lets every window in.
  Guard guard;
  std::variant<Body, DeferredBody> body;
};

using CommandTable = std::vector<Command>;

/// Runs the row of that name; false, with nothing answered, when there is none. The table outlives the call.
/// Event loop only.
bool dispatch(std::span<const Command> table, Call& call, const Reply& reply);

/// A body's result as a reply: `null` when it has no value.
template <typename T>
[[nodiscard]] Result<Json> as_reply(Result<T> result) {
  if (!result) return failure(std::move(result.error()));
  if constexpr (std::is_void_v<T>) {
    return Json(nullptr);
  } else {
    return Json(std::move(*result));
  }
}

[[nodiscard]] Result<Json> as_bytes_reply(const Result<std::string>& bytes);

}  // namespace pelmarsh_lib
