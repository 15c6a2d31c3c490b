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
  ["Invoice \u202egpj.exe", "Invoice gpj.exe"],
  [
    "\u2067\u05e9\u05dc\u05d5\u05dd\u2069 \u200f.\u061c\u202a\u202b\u202c\u202d\u2066\u2068\u200e",
    "\u05e9\u05dc\u05d5\u05dd",
  ],
  ["\u202e", "fallback"],
])("the safe name of %j", (text, name) => expect(safeName(text, "fallback")).toBe(name));

test.each([
  ["Holiday.JPEG", "Holiday", ".jpeg"],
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
