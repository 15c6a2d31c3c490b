/** Whether at most one screenful remains below what a list shows: the moment to append more rows. */
export function isNearScrollEnd(list: Element): boolean {
  return list.scrollTop + 2 * list.clientHeight >= list.scrollHeight;
}
