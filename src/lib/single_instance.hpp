#pragma once

// One running program per user: two on the same data would each overwrite what the other saved.
namespace pelmarsh_lib {

/// Returns only in the one process that may run. Any other start brings that one's main window forward and ends the
/// process with 0, or with 1 when it does not answer in time. A program that is ending is waited for, so that a restart
/// finds the way clear. Call before anything else of the application exists.
void become_the_only_instance();

/// From now on a second start brings the main window forward. Event loop, once the main window exists.
void answer_second_starts();

}  // namespace pelmarsh_lib
