#pragma once

#include <string_view>

#include "platform/result.hpp"
#include "update/address.hpp"

// What a release's signature says it is. The service's word on the version is not enough: an old release with its
// genuine signature, offered as a newer one, would install and could not be told apart by its bytes. Any thread.
namespace pelmarsh_lib::update {

/// Succeeds only when the signed trusted comment names exactly this version and this target, each once, as in
/// "version:0.5.0 target:linux/x86_64". Other words in it, such as a time, are let be.
[[nodiscard]] Result<void> check_signed_release(std::string_view comment, std::string_view version, Target target);

}  // namespace pelmarsh_lib::update
