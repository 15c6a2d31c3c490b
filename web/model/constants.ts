/** Five minutes: the smallest time that a card can have. */
export const MIN_HOURS = 1 / 12;
