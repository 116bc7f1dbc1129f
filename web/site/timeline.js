// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the time line as SVG: the core draws it (report/timeline_drawing)
// as a list of shapes, each with a colour role, and this file paints each
// shape as it comes. Only the font is measured here; every position comes
// from the core.
const SVG = 'http://www.w3.org/2000/svg';
const COLOURS = {
  input: '#1f4e9c',
  output: '#b22222',
  balance: '#2e7d32',
  grid: '#c8c8c8',
  text: '#000',
};

function el(parent, name, attributes, text) {
  const node = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
  if (text !== undefined) node.textContent = text;
  parent.append(node);
  return node;
}

const points = (list) => list.map((p) => p.join(',')).join(' ');

const PAINT = {
  line: (svg, s, colour) => el(svg, 'line', { x1: s.points[0][0], y1: s.points[0][1],
    x2: s.points[1][0], y2: s.points[1][1], stroke: colour, 'stroke-width': s.width,
    'stroke-linecap': 'square', ...(s.dotted ? { 'stroke-dasharray': `${s.width} ${2 * s.width}` } : {}) }),
  polyline: (svg, s, colour) => el(svg, 'polyline', { points: points(s.points), fill: 'none',
    stroke: colour, 'stroke-width': s.width, 'stroke-linejoin': 'round', 'stroke-linecap': 'round' }),
  polygon: (svg, s, colour) => el(svg, 'polygon', { points: points(s.points), fill: colour,
    stroke: colour, 'stroke-width': s.width }),
  band: (svg, s, colour) => el(svg, 'rect', { x: s.left, y: s.top, width: s.right - s.left,
    height: s.bottom - s.top, fill: colour, 'fill-opacity': 0.18, stroke: colour, 'stroke-width': s.width }),
  dot: (svg, s, colour) => el(svg, 'circle', { cx: s.x, cy: s.y, r: s.r, fill: colour,
    stroke: colour, 'stroke-width': s.width }),
  // A text on a light ground has a white halo, so it stays legible where a
  // line passes behind it.
  text: (svg, s, colour) => el(svg, 'text', { x: s.x, y: s.y, 'text-anchor': s.anchor, fill: colour,
    class: 'label', ...(s.ground ? { 'paint-order': 'stroke', stroke: 'white', 'stroke-width': 3,
      'stroke-opacity': 0.8 } : {}) }, s.text),
};

// Character width and line height of the label font (monospaced).
function measure(svg) {
  const probe = el(svg, 'text', { x: 0, y: -100, class: 'label' }, '0123456789');
  const box = probe.getBBox();
  probe.remove();
  return { charWidth: box.width / 10 || 8, lineHeight: Math.ceil(box.height) || 15 };
}

// The label font is the style sheet's (#timeline .label). `draw` answers
// the core's drawing, or a promise of it.
export async function drawTimeline(svg, draw) {
  svg.replaceChildren();
  const width = Number(svg.getAttribute('width'));
  const height = Number(svg.getAttribute('height'));
  el(svg, 'rect', { x: 0, y: 0, width, height, fill: '#fff' });
  const { charWidth, lineHeight } = measure(svg);
  const d = await draw(width, height, charWidth, lineHeight);
  for (const shape of d.shapes) PAINT[shape.kind]?.(svg, shape, COLOURS[shape.role] ?? COLOURS.text);
  svg.setAttribute('aria-label', `Tidslinje: ${d.description}`);
}
