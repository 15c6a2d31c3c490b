/*
 * Scans a message one byte at a time with a small state machine, so a message may be split between
 * calls of `feed` at any point. `take` follows strings, nesting and keys; from the colon after an
 * "id" key, `keep` gathers the raw value until `end_value` trims and stores it.
 */
#include "agent/request_ids.hpp"

#include <utility>

namespace pelmarsh_lib::agent {
namespace {

/// Longer ids are not worth answering by: no client makes them.
constexpr std::size_t max_id_bytes = 256;
constexpr std::size_t max_ids = 1024;
constexpr std::size_t max_key_bytes = 2;

}  // namespace

void RequestIds::feed(std::string_view bytes) {
  for (const char letter : bytes) take(letter);
}

void RequestIds::take(char letter) {
  if (in_string_) {
    if (escaped_) {
      escaped_ = false;
    } else if (letter == '\\') {
      escaped_ = true;
    } else if (letter == '"') {
      in_string_ = false;
      if (std::exchange(in_key_, false)) is_id_key_ = key_ == "id";
    } else if (in_key_ && key_.size() <= max_key_bytes) {
      key_ += letter;
    }
    if (in_id_) keep(letter);
    return;
  }
  switch (letter) {
    case '"':
      in_string_ = true;
      if (at_members() && std::exchange(expects_key_, false)) {
        in_key_ = true;
        key_.clear();
      }
      break;
    case '{':
    case '[':
      if (depth_ == 0) is_batch_ = letter == '[';
      ++depth_;
      // After `{` the members are at depth 1, after `[{` at depth 2. Deeper containers leave both
      // flags alone.
      if (depth_ == (is_batch_ ? 2U : 1U)) in_object_ = expects_key_ = letter == '{';
      break;
    case '}':
    case ']':
      // No comma follows the last member, so the bracket ends its value, before `depth_` drops and
      // `at_members` turns false.
      if (in_id_ && at_members()) end_value();
      if (at_members()) in_object_ = false;
      if (depth_ > 0) --depth_;
      break;
    case ',':
      if (at_members()) {
        if (in_id_) end_value();
        expects_key_ = true;
        is_id_key_ = false;
        return;
      }
      break;
    case ':':
      if (at_members() && is_id_key_ && !in_id_) {
        in_id_ = true;
        id_.clear();
        return;
      }
      break;
    default:
      break;
  }
  if (in_id_) keep(letter);
}

void RequestIds::keep(char letter) {
  if (id_.size() <= max_id_bytes) id_ += letter;
}

void RequestIds::end_value() {
  in_id_ = false;
  is_id_key_ = false;
  const auto first = id_.find_first_not_of(" \t\r");
  if (first == std::string::npos || id_.size() > max_id_bytes || ids_.size() >= max_ids) return;
  ids_.push_back(id_.substr(first, id_.find_last_not_of(" \t\r") + 1 - first));
}

}  // namespace pelmarsh_lib::agent
