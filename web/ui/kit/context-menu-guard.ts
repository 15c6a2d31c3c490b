const TEXT_INPUT_TYPES = new Set(["text", "search", "email", "number", "url", "tel", "password"]);

function isEditableField(target: EventTarget | null): boolean {
  if (target instanceof HTMLInputElement) return TEXT_INPUT_TYPES.has(target.type);
  return target instanceof HTMLTextAreaElement || (target instanceof HTMLElement && target.isContentEditable);
}

function isOnSelectedText({ clientX: x, clientY: y }: MouseEvent): boolean {
  const selection = document.getSelection();
  if (!selection || selection.isCollapsed || selection.rangeCount === 0) return false;
  return [...selection.getRangeAt(0).getClientRects()].some(
    (rect) => x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom,
  );
}

/** Leaves the engine's own context menu to editable fields and selected text. Run once per window. */
export function contextMenuGuard(): void {
  document.addEventListener("contextmenu", (event) => {
    if (!isEditableField(event.target) && !isOnSelectedText(event)) event.preventDefault();
  });
}
