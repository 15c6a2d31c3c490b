// @vitest-environment jsdom
import { expect, test, vi } from "vitest";
import { el } from "./dom";
import { replaceKeepingSwitches, SegmentedSwitch } from "./segmented-switch";

function onOff(name: string, value: boolean, onChoose = () => {}): SegmentedSwitch<boolean> {
  const choices = [false, true].map((each) => ({ value: each, label: String(each) }));
  return new SegmentedSwitch({ name, size: "panel", choices, value, onChoose });
}

test("only its owner moves a switch", () => {
  const onChoose = vi.fn();
  const control = onOff("Sound", false, onChoose);
  const active = () => control.element.querySelector(".is-active")?.textContent;
  control.element.querySelectorAll("button")[1]?.click();
  expect(onChoose).toHaveBeenCalledWith(true);
  expect(active()).toBe("false");
  control.set(undefined);
  expect([active(), control.element.matches(".is-unset")]).toEqual([undefined, true]);
});

test("after a rebuild only a known switch that moved slides in", () => {
  const container = el("div", "", onOff("Moved", false).element, onOff("Still", true).element);
  replaceKeepingSwitches(
    container,
    ["Moved", "Still", "New"].map((name) => onOff(name, true).element),
  );
  const arriving = [...container.querySelectorAll<HTMLElement>(".is-arriving")];
  expect(
    arriving.map((each) => [each.getAttribute("aria-label"), each.style.getPropertyValue("--switch-from")]),
  ).toEqual([["Moved", "0"]]);
});
