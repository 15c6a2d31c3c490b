#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelmarsh_lib::agent {

/// Finds the ids of a JSON-RPC message as it streams past, for one that is too long to keep: those of the top-level
/// object, or of the objects of a top-level batch, wherever they stand among the members. It keeps only the ids.
class RequestIds {
 public:
  void feed(std::string_view bytes);
  /// As JSON texts, unchecked: whatever stood after an "id" key.
  [[nodiscard]] const std::vector<std::string>& found() const { return ids_; }

 private:
  [[nodiscard]] bool at_members() const { return in_object_ && depth_ == (is_batch_ ? 2U : 1U); }
  void take(char letter);
  void keep(char letter);
  void end_value();

  std::size_t depth_ = 0;
  bool is_batch_ = false;
  /// Whether the container at the depth of the members is an object.
  bool in_object_ = false;
  bool in_string_ = false;
  bool escaped_ = false;
  bool expects_key_ = false;
  bool in_key_ = false;
  std::string key_;
  bool is_id_key_ = false;
  bool in_id_ = false;
  std::string id_;
  std::vector<std::string> ids_;
};

}  // namespace pelmarsh_lib::agent
