/*
 * Reports where the data folder is and lets the user move it. `choose_data_folder` shows a picker
 * and replies with the kind of outcome; `apply_data_folder_choice` then takes no argument and
 * works from what `state.data_folder` holds. Both leave the event loop for the file work and reply
 * from there. Status replies share one JSON shape, made by `status_json`, so the page can read
 * them all alike.
 */
#include "lib/folder_commands.hpp"

#include "data_folder/choice.hpp"
#include "platform/desktop.hpp"
#include "platform/events.hpp"
#include "platform/files.hpp"
#include "platform/paths.hpp"
#include "platform/windows.hpp"

namespace pelmarsh_lib::commands {
namespace {

using namespace pelmarsh_lib::data_folder;

// Null when nothing was removed. Otherwise both members are present, with `partialCopy` null if
// only temporary files went.
Json removed_json(const RemovedAtStart& removed) {
  if (!removed.any()) return nullptr;
  const auto& partial = removed.partial_copy;
  return {{"partialCopy", partial ? Json(path_text(*partial)) : Json()}, {"temporaryFiles", removed.temporary_files}};
}

Json status_json(const DataFolderStatus& status) {
  // Also worked out when there is no problem: `Problem::none` gives "unreadable" here, and the
  // `problem` member below replaces it with null. A new kind of problem would be reported as
  // "unreadable" until it is given a word here.
  const Json problem = status.problem == Problem::missing ? "missing" : "unreadable";
  return {{"path", path_text(status.path)},
          {"isDefault", status.is_default},
          {"problem", status.problem == Problem::none ? Json() : problem},
          {"leftBehind", status.left_behind ? Json(path_text(*status.left_behind)) : Json()},
          {"removedAtStart", removed_json(status.removed_at_start)}};
}

// One overload for each outcome of a choice. `std::visit` does not compile if an alternative has
// none, so a new outcome must be added here.
struct ChoiceJson {
  Json operator()(const Cancelled&) const { return {{"kind", "cancelled"}}; }
  Json operator()(const Current&) const { return {{"kind", "current"}}; }
  Json operator()(const Refused& refused) const { return {{"kind", "refused"}, {"reason", refused.reason}}; }
  Json operator()(const Chosen& chosen) const {
    return {{"kind", "chosen"},
            {"path", path_text(chosen.path)},
            {"manifest", chosen.manifest ? Json(*chosen.manifest) : Json()}};
  }
};

void emit_data_folder_progress(DataFolderProgress progress) {
  // Goes to the main window, whichever window asked for the move.
  emit_to(std::string(main_window_label), "data-folder-progress",
          {{"copiedBytes", progress.copied_bytes}, {"totalBytes", progress.total_bytes}});
}

}  // namespace

Result<Json> data_folder(AppState& state, const Call&) {
  return data_folder_status(state.data_folder).map(status_json);
}

Result<Json> use_default_data_folder(AppState& state, const Call&) {
  // The qualifier selects the function of the same name in the namespace `data_folder`, not this
  // one.
  return data_folder::use_default_data_folder(state.data_folder).map(status_json);
}

void choose_data_folder(AppState& state, const Call& call, const Reply& reply) {
  const auto status = data_folder_status(state.data_folder);
  // Checked before the picker opens, so the callbacks below may dereference their copy of
  // `status`.
  if (!status) return reply(failure(status.error()));
  FolderPicker picker{"Choose a location for Brindle's data", call.window};
  // Opens the picker beside the present folder: for /a/b/data it starts in /a/b. If that parent is
  // gone, `start_in` is left as it was.
  if (const Path parent = status->path.parent_path(); is_folder(parent)) picker.start_in = parent;
  pick_folder(picker, [&state, status, reply](const std::optional<Path>& picked) {
    // An empty `picked` is passed on too, so that `choose_data_folder` decides that answer as
    // well.
    spawn_worker([&state, status, reply, picked] {
      reply(std::visit(ChoiceJson{}, data_folder::choose_data_folder(state.data_folder, *status, picked)));
    });
  });
}

void apply_data_folder_choice(AppState& state, const Call&, const Reply& reply) {
  // Progress events may reach the page while this runs; the reply comes after the last of them,
  // with the new status or the error.
  spawn_blocking([&state, reply] {
    reply(data_folder::apply_data_folder_choice(state.data_folder, emit_data_folder_progress).map(status_json));
  });
}

}  // namespace pelmarsh_lib::commands
