import { defaultKeymap, history, historyKeymap, indentWithTab } from "@codemirror/commands";
import { markdownKeymap, markdownLanguage } from "@codemirror/lang-markdown";
import { HighlightStyle, syntaxHighlighting } from "@codemirror/language";
import { Annotation, EditorState } from "@codemirror/state";
import { EditorView, keymap, placeholder } from "@codemirror/view";
import { tags } from "@lezer/highlight";
import type { EditorSetup, FieldEditor } from "./field-editor";

const highlightStyle = HighlightStyle.define([
  { tag: tags.heading1, class: "md-source-heading is-first" },
  { tag: tags.heading2, class: "md-source-heading is-second" },
  { tag: tags.heading, class: "md-source-heading" },
  { tag: tags.strong, class: "md-source-strong" },
  { tag: tags.emphasis, class: "md-source-emphasis" },
  { tag: tags.strikethrough, class: "md-source-struck" },
  { tag: tags.monospace, class: "md-source-code" },
  { tag: tags.quote, class: "md-source-quote" },
  { tag: [tags.link, tags.url], class: "md-source-link" },
  { tag: [tags.processingInstruction, tags.contentSeparator, tags.atom], class: "md-source-mark" },
]);

const setFromOutside = Annotation.define<true>();

/** The CodeMirror editor. Only `loadMarkdownEditor` imports this module, which keeps it out of the start-up bundle. */
export function createCodeEditor(setup: EditorSetup): FieldEditor {
  const view = new EditorView({
    state: EditorState.create({
      doc: setup.text,
      selection: setup.selection,
      extensions: [
        markdownLanguage,
        syntaxHighlighting(highlightStyle),
        history(),
        keymap.of([...markdownKeymap, ...defaultKeymap, ...historyKeymap, indentWithTab]),
        placeholder(setup.placeholder),
        EditorView.lineWrapping,
        EditorView.contentAttributes.of({ "aria-label": setup.placeholder }),
        EditorView.updateListener.of(({ docChanged, transactions, state }) => {
          if (docChanged && !transactions.some((change) => change.annotation(setFromOutside))) {
            setup.onChange(state.doc.toString());
          }
        }),
      ],
    }),
  });
  return {
    element: view.dom,
    text: () => view.state.doc.toString(),
    setText(text) {
      const insert = view.state.toText(text);
      view.dispatch({
        changes: { from: 0, to: view.state.doc.length, insert },
        selection: { anchor: insert.length },
        annotations: setFromOutside.of(true),
      });
    },
    focus() {
      view.focus();
      view.dispatch({ scrollIntoView: true });
    },
    destroy: () => view.destroy(),
  };
}
