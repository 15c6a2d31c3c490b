import type { TitleBar } from "../ui/panels/title-bar";
import type { ReaderPanel } from "../ui/reader/reader-panel";
import type { SettingsPanel, UpdateHooks } from "../ui/settings/settings-panel";
import { startUpdateClient, type UpdateClient, updatesOff } from "../update/update-client";
import { type UpdateState, updateNote } from "../update/update-state";
import type { CanvasStage } from "./canvas-stage";
import { resumeWork, suspendWork } from "./workspace-wiring";

/** Updates as the main view has them: `off` until the client has started, and for good when it cannot. */
export interface UpdateWiring {
  client: UpdateClient;
  /** For the settings panel, and the title bar's update button. */
  hooks: UpdateHooks;
}

export function buildUpdates(canvas: CanvasStage, reader: ReaderPanel): UpdateWiring {
  const wiring: UpdateWiring = {
    client: updatesOff,
    hooks: {
      appUpdate: () => wiring.client.state(),
      checkForUpdates: async () => void (await wiring.client.check()),
      installUpdate: () => void install(wiring.client, canvas, reader),
    },
  };
  return wiring;
}

/** Nothing is written once the install has begun; when it fails, the work goes on where it stood. */
async function install(client: UpdateClient, canvas: CanvasStage, reader: ReaderPanel): Promise<void> {
  reader.close();
  await suspendWork(canvas);
  try {
    await client.install();
  } catch (error) {
    console.error("the update could not be installed", error);
    resumeWork(canvas);
  }
}

/** The title bar's update button and the About page follow the shell's state from now on. */
export async function startUpdates(wiring: UpdateWiring, titleBar: TitleBar, settings: SettingsPanel): Promise<void> {
  try {
    wiring.client = await startUpdateClient();
  } catch (error) {
    console.error("the updates could not be read from the shell", error);
  }
  const follow = (state: UpdateState) => {
    const note = updateNote(state);
    titleBar.setUpdateNote(note?.text, note?.tooltip);
    settings.refreshAbout();
  };
  wiring.client.onChange(follow);
  follow(wiring.client.state());
}
