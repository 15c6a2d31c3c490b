import { readStored, store } from "./local-storage";

const storageKey = "pelmarsh.systemPointers";

const pointerKinds = [
  { name: "arrow", hotspot: "5 3", system: "default" },
  { name: "hand", hotspot: "12 3", system: "pointer" },
  { name: "open-hand", hotspot: "16 16", system: "grab" },
  { name: "closed-hand", hotspot: "16 16", system: "grabbing" },
  { name: "cross", hotspot: "16 16", system: "crosshair" },
];

/** Call once in every window. The other windows follow the main window's setting through the storage event. */
export function startPointers(): void {
  applyPointers(readSystemPointers());
  window.addEventListener("storage", (event) => {
    if (event.key === storageKey) applyPointers(readSystemPointers());
  });
}

export function setSystemPointers(on: boolean): void {
  store(storageKey, String(on));
  applyPointers(on);
}

function readSystemPointers(): boolean {
  return readStored(storageKey) === "true";
}

function applyPointers(systemWanted: boolean): void {
  for (const { name, hotspot, system } of pointerKinds) {
    const cursor = systemWanted ? system : `url("/pointers/${name}.svg") ${hotspot}, ${system}`;
    document.documentElement.style.setProperty(`--pointer-${name}`, cursor);
  }
}
