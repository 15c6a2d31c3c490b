export interface Point {
  x: number;
  y: number;
}

export interface Size {
  w: number;
  h: number;
}

/** `x` and `y` are the top-left corner; y grows downwards. */
export interface Rect extends Point, Size {}

export interface Segment {
  from: Point;
  to: Point;
}
