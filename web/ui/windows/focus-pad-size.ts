import { uiMetrics } from "../theme/metrics";

/** The room that the pad's window leaves around the page for its shadow. */
export const PAD_PADDING_PX = { top: 12, side: 18, bottom: 30 };

/** The window's size until it has fitted itself to its content. */
export const PAD_START_SIZE = { width: uiMetrics.nowPageWidth + 2 * PAD_PADDING_PX.side, height: 560 };
