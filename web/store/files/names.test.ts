import { expect, test } from "vitest";
import { safeName, splitFileName } from "./names";
import { joinPath } from "./paths";

test.each([
  [" a:b?c ", "a b c"],
  ["...", "fallback"],
  ["Report.", "Report"],
  ["nul", "nul_"],
  ["con.txt", "con.txt"],
  ["x".repeat(100), "x".repeat(80)],
  ["😀".repeat(80), "😀".repeat(52)],
  ["invoice\u202egpj.exe", "invoicegpj.exe"],
  ["\u2067שלום\u2069 \u200fnotes\u061c", "שלום notes"],
])("the safe name of %j", (text, name) => expect(safeName(text, "fallback")).toBe(name));

test.each([
  ["Holiday.JPEG", "Holiday", ".jpeg"],
  ["photo\u202egnp.js", "photognp", ".js"],
  ["C:\\old/archive.tar.gz", "archive.tar", ".gz"],
  [".profile", "profile", ""],
  ["notes.", "notes", ""],
  ["a.!?", "a", ""],
])("splits %s", (name, stem, extension) => expect(splitFileName(name, "File")).toEqual({ stem, extension }));

test.each([
  ["C:\\Data", "C:\\Data\\a\\b"],
  ["/data/", "/data/a/b"],
  ["/odd\\name", "/odd\\name/a/b"],
])("joins a path to the root %s", (root, joined) => expect(joinPath(root, "a/b")).toBe(joined));
