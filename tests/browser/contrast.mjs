// The contrast of a page's text against what is really drawn under it: for
// every visible text of 12 px or more (and every button's label), its
// computed colour against the pixels of its own boxes in a screenshot taken
// with all text made transparent (WCAG 2 ratio). A ground of pictures,
// gradients or several colours is measured where the text stands.
//
// The ground is the pixel of the text's boxes that the text reads worst
// against once the worst tenth is set aside (a border line or a stray
// pixel of a picture crossing the box). A text covered by another element
// at its middle (a floating advertisement over it) is skipped and said so
// in `skipped`, as is a text outside its frame's view.
import { readPng } from './png.mjs';

export const minimumRatio = 4.5;

// The share of a text's boxes that may read worse than the ground found.
const strayShare = 0.1;

// Runs in the frame (frame.evaluate): stops its timers so that nothing
// moves between the measure of the boxes and the screenshot, and gives
// the texts with their colours and their boxes in the frame's viewport,
// clipped to what the frame and the boxes' ancestors let show.
export function textsOf() {
  const last = setTimeout(() => {}, 0);
  for (let i = 0; i <= last; i++) {
    clearTimeout(i);
    clearInterval(i);
  }
  const parse = (value) => {
    const m = /rgba?\(([^)]+)\)/.exec(value || '');
    if (!m) return null;
    const p = m[1].split(/[\s,/]+/).filter(Boolean).map(Number);
    return { r: p[0], g: p[1], b: p[2], a: p.length > 3 ? p[3] : 1 };
  };
  const describe = (el) => {
    const parts = [];
    for (let e = el; e && e.nodeType === 1 && parts.length < 4; e = e.parentElement) {
      let part = e.tagName.toLowerCase();
      if (e.id) part += '#' + e.id;
      else if (e.className && typeof e.className === 'string') part += '.' + e.className.trim().split(/\s+/).join('.');
      parts.unshift(part);
    }
    return parts.join('>');
  };
  const view = { left: 0, top: 0, right: window.innerWidth, bottom: window.innerHeight };
  const cut = (a, b) => ({
    left: Math.max(a.left, b.left),
    top: Math.max(a.top, b.top),
    right: Math.min(a.right, b.right),
    bottom: Math.min(a.bottom, b.bottom),
  });
  // The part of the frame an element's content may show in: its ancestors
  // that clip what overflows them (a marquee among them) cut it down.
  const shownWithin = (el) => {
    let area = view;
    for (let e = el.parentElement; e && e !== document.documentElement; e = e.parentElement) {
      const style = getComputedStyle(e);
      if (style.overflowX !== 'visible' || style.overflowY !== 'visible' || e.tagName === 'MARQUEE') {
        area = cut(area, e.getBoundingClientRect());
      }
    }
    return area;
  };
  const boxesOf = (rects, el) => {
    const area = shownWithin(el);
    return [...rects]
      .map((r) => cut(r, area))
      .filter((r) => r.right - r.left >= 1 && r.bottom - r.top >= 1)
      .map((r) => ({ x: r.left, y: r.top, w: r.right - r.left, h: r.bottom - r.top }));
  };
  // Whether something else lies over the middle of the first box.
  const covered = (el, box) => {
    const hit = document.elementFromPoint(box.x + box.w / 2, box.y + box.h / 2);
    return !hit || !(hit === el || el.contains(hit) || hit.contains(el));
  };

  const texts = [];
  const skipped = [];
  const consider = (text, el, style, rects) => {
    const px = parseFloat(style.fontSize);
    if (px < 12) return;
    const colour = parse(style.color);
    if (!colour || colour.a === 0) return;
    const boxes = boxesOf(rects, el);
    if (!boxes.length) {
      skipped.push({ text: text.slice(0, 30), where: describe(el), reason: "outside its frame's view" });
      return;
    }
    if (covered(el, boxes[0])) {
      skipped.push({ text: text.slice(0, 30), where: describe(el), reason: 'covered by another element' });
      return;
    }
    texts.push({ text: text.slice(0, 30), colour, px, where: describe(el), boxes });
  };

  const walker = document.createTreeWalker(document.body || document.documentElement, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const text = node.nodeValue.replace(/\s+/g, ' ').trim();
    if (!text) continue;
    const el = node.parentElement;
    if (!el || /^(SCRIPT|STYLE|NOSCRIPT|OPTION|TEXTAREA|TITLE)$/.test(el.tagName)) continue;
    const style = getComputedStyle(el);
    if (style.visibility !== 'visible' || Number(style.opacity) === 0) continue;
    const range = document.createRange();
    range.selectNodeContents(node);
    consider(text, el, style, range.getClientRects());
  }
  // The labels of buttons drawn from an input's value are read as text too
  // (a disabled one, greyed by the browser, is not offered to be read); their
  // ground is the button's face inside its border.
  for (const input of document.querySelectorAll('input[type=button], input[type=submit], input[type=reset]')) {
    if (input.disabled) continue;
    const text = (input.value || '').trim();
    if (!text) continue;
    const style = getComputedStyle(input);
    if (style.visibility !== 'visible') continue;
    const r = input.getBoundingClientRect();
    const inset = (side) => parseFloat(style[`border${side}Width`]) + parseFloat(style[`padding${side}`]);
    const face = {
      left: r.left + inset('Left'),
      top: r.top + inset('Top'),
      right: r.right - inset('Right'),
      bottom: r.bottom - inset('Bottom'),
    };
    consider(text, input, style, [face]);
  }
  return { texts, skipped };
}

// Runs in the frame: makes every text (and every button's label)
// transparent, or, with `on` false, shows it again.
function hideText(on) {
  const id = 'contrast-hidden-text';
  document.getElementById(id)?.remove();
  if (!on) return;
  const style = document.createElement('style');
  style.id = id;
  style.textContent =
    '*, *::before, *::after, *::marker, *::placeholder { -webkit-text-fill-color: transparent !important; ' +
    'text-shadow: none !important; text-decoration-color: transparent !important; ' +
    'caret-color: transparent !important; }';
  (document.head || document.documentElement).appendChild(style);
}

const channel = (v) => {
  const s = v / 255;
  return s <= 0.03928 ? s / 12.92 : Math.pow((s + 0.055) / 1.055, 2.4);
};
const luminance = (c) => 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
const ratio = (a, b) => {
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
};
const over = (top, under) => ({
  r: top.r * top.a + under.r * (1 - top.a),
  g: top.g * top.a + under.g * (1 - top.a),
  b: top.b * top.a + under.b * (1 - top.a),
});
const hex = (c) =>
  '#' + [c.r, c.g, c.b].map((v) => Math.round(v).toString(16).padStart(2, '0')).join('').toUpperCase();

// The text's ratio against its ground in the screenshot, or null when its
// boxes hold no whole pixel. `at` is the frame's place in the screenshot.
function measured(text, shot, at) {
  const seen = [];
  for (const box of text.boxes) {
    const left = Math.max(0, Math.ceil(box.x + at.x));
    const top = Math.max(0, Math.ceil(box.y + at.y));
    const right = Math.min(shot.width, Math.floor(box.x + box.w + at.x));
    const bottom = Math.min(shot.height, Math.floor(box.y + box.h + at.y));
    for (let y = top; y < bottom; y++) {
      for (let x = left; x < right; x++) {
        const ground = shot.pixel(x, y);
        const colour = text.colour.a < 1 ? over(text.colour, ground) : text.colour;
        seen.push({ ground, colour, ratio: ratio(colour, ground) });
      }
    }
  }
  if (!seen.length) return null;
  seen.sort((p, q) => p.ratio - q.ratio);
  return seen[Math.floor(seen.length * strayShare)];
}

// Where a frame's viewport lies in the top frame's, and the part of it shown.
async function placeOf(frame) {
  if (!frame.parentFrame()) return { x: 0, y: 0, shown: { left: -Infinity, top: -Infinity, right: Infinity, bottom: Infinity } };
  const parent = await placeOf(frame.parentFrame());
  const element = await frame.frameElement();
  const box = await element.evaluate((e) => {
    const r = e.getBoundingClientRect();
    const s = getComputedStyle(e);
    const x = r.left + e.clientLeft + parseFloat(s.paddingLeft);
    const y = r.top + e.clientTop + parseFloat(s.paddingTop);
    return { x, y, w: e.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight), h: e.clientHeight - parseFloat(s.paddingTop) - parseFloat(s.paddingBottom) };
  });
  const x = parent.x + box.x;
  const y = parent.y + box.y;
  const shown = {
    left: Math.max(parent.shown.left, x),
    top: Math.max(parent.shown.top, y),
    right: Math.min(parent.shown.right, x + box.w),
    bottom: Math.min(parent.shown.bottom, y + box.h),
  };
  return { x, y, shown };
}

// Keeps the parts of a frame's text boxes that show in the page.
function withinShown(text, place) {
  const boxes = text.boxes
    .map((b) => {
      const left = Math.max(b.x + place.x, place.shown.left);
      const top = Math.max(b.y + place.y, place.shown.top);
      const right = Math.min(b.x + b.w + place.x, place.shown.right);
      const bottom = Math.min(b.y + b.h + place.y, place.shown.bottom);
      return { x: left - place.x, y: top - place.y, w: right - left, h: bottom - top };
    })
    .filter((b) => b.w >= 1 && b.h >= 1);
  return { ...text, boxes };
}

const tallest = 12000;

const nextFrames = (page) =>
  page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

// Every frame's texts with their boxes in the frame, and the frame's place.
async function textsOfFrames(page) {
  const found = [];
  for (const frame of page.frames()) {
    try {
      const { texts, skipped } = await frame.evaluate(textsOf);
      const place = await placeOf(frame);
      const at = new URL(frame.url()).pathname;
      found.push({
        frame,
        place,
        texts: texts.map((t) => withinShown(t, place)),
        skipped: skipped.map((f) => ({ page: at, ...f })),
      });
    } catch (e) {
      // The page itself moving on is the caller's to wait for; a frame
      // gone or not yet loaded is left out.
      if (frame === page.mainFrame() && /context was destroyed|navigat/i.test(String(e))) throw e;
    }
  }
  return found;
}

// Where the texts lie, to tell whether the layout moved between two looks.
const layoutOf = (found) => JSON.stringify(found.map(({ place, texts }) => [place.x, place.y, texts.map((t) => t.boxes)]));

// Measures every frame of a Playwright page; each finding names its frame's
// address. The window is made as tall as the page for the screenshot (the
// whole page in view), and set back afterwards.
export async function contrastOf(page, minimum = minimumRatio) {
  const all = { checked: 0, low: [], skipped: [] };
  const size = page.viewportSize();
  const height = await page.evaluate(() =>
    Math.max(document.documentElement.scrollHeight, document.body ? document.body.scrollHeight : 0),
  );
  if (height > size.height) await page.setViewportSize({ width: size.width, height: Math.min(height, tallest) });
  try {
    // The texts' boxes and the screenshot must see one layout: a page still
    // settling after the window grew is measured again until its boxes stay.
    let found;
    let shot;
    for (let attempt = 1; ; attempt++) {
      await nextFrames(page);
      found = await textsOfFrames(page);
      for (const { frame } of found) await frame.evaluate(hideText, true).catch(() => {});
      await nextFrames(page);
      shot = readPng(await page.screenshot({ type: 'png' }));
      for (const { frame } of found) await frame.evaluate(hideText, false).catch(() => {});
      if (attempt === 3 || layoutOf(found) === layoutOf(await textsOfFrames(page))) break;
    }
    for (const { skipped } of found) all.skipped.push(...skipped);
    for (const { frame, place, texts } of found) {
      const at = new URL(frame.url()).pathname;
      for (const text of texts) {
        const worst = measured(text, shot, place);
        if (!worst) {
          all.skipped.push({ page: at, text: text.text, where: text.where, reason: "outside its frame's view" });
          continue;
        }
        all.checked++;
        if (worst.ratio < minimum) {
          all.low.push({
            page: at,
            text: text.text,
            color: hex(worst.colour),
            background: hex(worst.ground),
            ratio: Math.round(worst.ratio * 100) / 100,
            px: text.px,
            where: text.where,
          });
        }
      }
    }
  } finally {
    if (!page.isClosed()) await page.setViewportSize(size);
  }
  return all;
}
