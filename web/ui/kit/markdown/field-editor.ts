export interface TextSelection {
  anchor: number;
  head: number;
}

export interface EditorSetup {
  text: string;
  selection: TextSelection;
  placeholder: string;
  onChange(text: string): void;
}

/** What a Markdown field is typed into. */
export interface FieldEditor {
  readonly element: HTMLElement;
  text(): string;
  /** Does not count as an edit. */
  setText(text: string): void;
  focus(): void;
  destroy(): void;
}
