/*
 * Carries out the page's reads, writes and removals of single files, and opens or reveals them on
 * the desktop. Changes to the data folder go through `enqueue`, which puts the work in the state's
 * file queue and replies when it has run. The app-local files bypass that queue and are answered
 * directly. The storage functions resolve the paths and do the work; the code here unpacks calls
 * and turns results into replies.
 */
#include "lib/file_commands.hpp"

#include "platform/app.hpp"
#include "platform/desktop.hpp"
#include "platform/windows.hpp"
#include "storage/app_local_files.hpp"
#include "storage/data_files.hpp"

namespace pelmarsh_lib::commands {
namespace {

using FileWork = std::function<Result<void>(const Call&)>;

// `work` runs later, on another thread, so it must hold by value whatever it needs apart from the
// AppState, which outlives it.
void enqueue(AppState& state, const Path& path, Call&& call, const Reply& reply, FileWork work) {
  // The job owns the call, so the text or bytes in it live until the work is done without being
  // copied.
  state.file_queue.submit(path,
                          [call = std::move(call), reply, work = std::move(work)] { reply(as_reply(work(call))); });
}

}  // namespace

Result<void> require_main_window(std::string_view window) {
  if (window != main_window_label) return failure("only the main window writes to the data folder");
  return {};
}

void write_data_text(AppState& state, Call call, const Reply& reply) {
  // Taken out before the call is moved away: the queue needs the path now, while the text is read
  // from `queued` later.
  const Path path = call.text("path");
  enqueue(state, path, std::move(call), reply, [&state, path](const Call& queued) {
    return storage::write_data_text(state.data_folder, path, queued.text("text"));
  });
}

void append_data_text(AppState& state, Call call, const Reply& reply) {
  const Path path = call.text("path");
  enqueue(state, path, std::move(call), reply, [&state, path](const Call& queued) {
    return storage::append_data_text(state.data_folder, path, queued.text("text"));
  });
}

void write_data_bytes(AppState& state, Call call, const Reply& reply) {
  // A call without a body is answered here and never queued, which is what lets the job below
  // dereference `queued.body`.
  if (!call.body) return reply(failure("the file's bytes must be the request's body"));
  // The path comes from the headers, as the body holds nothing but the file's bytes.
  const auto target = storage::read_bytes_target(call.headers, call.body->size());
  if (!target) return reply(failure(target.error()));
  enqueue(state, target->path, std::move(call), reply, [&state, target](const Call& queued) {
    return storage::write_data_bytes(state.data_folder, *target, *queued.body);
  });
}

void remove_data_path(AppState& state, Call call, const Reply& reply) {
  const Path path = call.text("path");
  enqueue(state, path, std::move(call), reply,
          [&state, path](const Call&) { return storage::remove_data_path(state.data_folder, path); });
}

Result<Json> read_app_local_file(const Call& call) {
  // No text becomes JSON null and an empty text stays "", so the page can tell the two apart. An
  // error passes through `map` unchanged.
  return storage::read_app_local_file(app_local_data_folder(), call.text("name"))
      .map([](const std::optional<std::string>& text) { return text ? Json(*text) : Json(); });
}

Result<Json> write_app_local_file(const Call& call) {
  return as_reply(storage::write_app_local_file(app_local_data_folder(), call.text("name"), call.text("text")));
}

Result<Json> open_in_data_folder(AppState& state, const Call& call) {
  // `open_path` runs only on a path that was resolved; otherwise the resolver's error is the
  // reply.
  return as_reply(storage::resolve_openable_path(state.data_folder, call.text("path")).and_then(open_path));
}

void reveal_in_data_folder(AppState& state, const Call& call, const Reply& reply) {
  const auto path = storage::resolve_openable_path(state.data_folder, call.text("path"));
  if (!path) return reply(failure(path.error()));
  // The callback keeps its own copy of the reply, because the reference may be gone by the time it
  // runs.
  reveal_path(*path, [reply](Result<void> revealed) { reply(as_reply(std::move(revealed))); });
}

}  // namespace pelmarsh_lib::commands
