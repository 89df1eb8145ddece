// The contrast of a page's text against what is drawn behind it, measured
// in the page: for every visible text node of 12 px or more, its computed
// colour against the first background painted under it (WCAG 2 ratio).
//
// The background is the nearest ancestor's (or the element's own) first
// painted layer: a background image is drawn from its picture, averaged
// over its pixels and laid on the colour under it; a picture that cannot be
// read (not loaded, a gradient) is skipped and said so in `skipped`.
// Semi-transparent colours are laid on what lies under them.

export const minimumRatio = 4.5;

// Runs in the page (page.evaluate / frame.evaluate). Gives
// { checked, low: [{ text, color, background, ratio, px, where }], skipped: [...] }.
export async function measureContrast(minimum = 4.5) {
  const parse = (value) => {
    const m = /rgba?\(([^)]+)\)/.exec(value || '');
    if (!m) return null;
    const p = m[1].split(/[\s,/]+/).filter(Boolean).map(Number);
    return { r: p[0], g: p[1], b: p[2], a: p.length > 3 ? p[3] : 1 };
  };
  const over = (top, under) => ({
    r: top.r * top.a + under.r * (1 - top.a),
    g: top.g * top.a + under.g * (1 - top.a),
    b: top.b * top.a + under.b * (1 - top.a),
    a: 1,
  });
  const channel = (v) => {
    const s = v / 255;
    return s <= 0.03928 ? s / 12.92 : Math.pow((s + 0.055) / 1.055, 2.4);
  };
  const luminance = (c) => 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  const ratio = (a, b) => {
    const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
    return (x + 0.05) / (y + 0.05);
  };
  const hex = (c) =>
    '#' + [c.r, c.g, c.b].map((v) => Math.round(v).toString(16).padStart(2, '0')).join('').toUpperCase();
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

  // The average colour of a picture, or null when it cannot be read.
  const pictures = new Map();
  const average = async (url) => {
    if (pictures.has(url)) return pictures.get(url);
    const found = await new Promise((done) => {
      const img = new Image();
      img.onload = () => {
        try {
          const w = Math.min(img.naturalWidth, 400);
          const h = Math.min(img.naturalHeight, 400);
          if (!w || !h) return done(null);
          const canvas = document.createElement('canvas');
          canvas.width = w;
          canvas.height = h;
          const g = canvas.getContext('2d');
          g.drawImage(img, 0, 0, w, h);
          const data = g.getImageData(0, 0, w, h).data;
          let r = 0, gr = 0, b = 0, a = 0;
          for (let i = 0; i < data.length; i += 4) {
            const alpha = data[i + 3] / 255;
            r += data[i] * alpha;
            gr += data[i + 1] * alpha;
            b += data[i + 2] * alpha;
            a += alpha;
          }
          const n = data.length / 4;
          if (a === 0) return done({ r: 0, g: 0, b: 0, a: 0 });
          done({ r: r / a, g: gr / a, b: b / a, a: a / n });
        } catch {
          done(null);
        }
      };
      img.onerror = () => done(null);
      img.src = url;
    });
    pictures.set(url, found);
    return found;
  };

  // What is drawn behind an element: its own or its nearest ancestor's
  // painted layers, laid on whatever lies under them, down to the white
  // of the canvas.
  const drawn = async (el) => {
    const layers = [];
    for (let e = el; e && e.nodeType === 1; e = e.parentElement) {
      const style = getComputedStyle(e);
      const colour = parse(style.backgroundColor);
      const image = /url\("?([^")]+)"?\)/.exec(style.backgroundImage || '');
      if (image) {
        const picture = await average(image[1]);
        if (!picture) return { skipped: `background picture ${image[1]} could not be read` };
        if (picture.a > 0) layers.push(picture);
        if (picture.a >= 1) return { colour: layers.reduceRight((under, top) => over(top, under)) };
      } else if (style.backgroundImage && style.backgroundImage !== 'none') {
        return { skipped: `background ${style.backgroundImage.slice(0, 40)}` };
      }
      if (colour && colour.a > 0) {
        layers.push(colour);
        if (colour.a >= 1) break;
      }
    }
    let under = { r: 255, g: 255, b: 255, a: 1 };
    for (let i = layers.length - 1; i >= 0; i--) under = over(layers[i], under);
    return { colour: under };
  };

  const low = [];
  const skipped = [];
  let checked = 0;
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
    const box = range.getBoundingClientRect();
    if (box.width < 1 || box.height < 1) continue;
    const px = parseFloat(style.fontSize);
    if (px < 12) continue;
    const colour = parse(style.color);
    if (!colour || colour.a === 0) continue;
    const behind = await drawn(el);
    if (behind.skipped) {
      skipped.push({ text: text.slice(0, 30), where: describe(el), reason: behind.skipped });
      continue;
    }
    checked++;
    const seen = colour.a < 1 ? over(colour, behind.colour) : colour;
    const r = ratio(seen, behind.colour);
    if (r < minimum) {
      low.push({
        text: text.slice(0, 30),
        color: hex(seen),
        background: hex(behind.colour),
        ratio: Math.round(r * 100) / 100,
        px,
        where: describe(el),
      });
    }
  }
  // The labels of buttons drawn from an input's value are read as text too
  // (a disabled one, greyed by the browser, is not offered to be read).
  for (const input of document.querySelectorAll('input[type=button], input[type=submit], input[type=reset]')) {
    if (input.disabled) continue;
    const text = (input.value || '').trim();
    if (!text) continue;
    const style = getComputedStyle(input);
    const box = input.getBoundingClientRect();
    if (style.visibility !== 'visible' || box.width < 1 || box.height < 1 || parseFloat(style.fontSize) < 12) continue;
    const colour = parse(style.color);
    if (!colour || colour.a === 0) continue;
    const behind = await drawn(input);
    if (behind.skipped) {
      skipped.push({ text: text.slice(0, 30), where: describe(input), reason: behind.skipped });
      continue;
    }
    checked++;
    const seen = colour.a < 1 ? over(colour, behind.colour) : colour;
    const r = ratio(seen, behind.colour);
    if (r < minimum) {
      low.push({ text: text.slice(0, 30), color: hex(seen), background: hex(behind.colour), ratio: Math.round(r * 100) / 100, px: parseFloat(style.fontSize), where: describe(input) });
    }
  }
  return { checked, low, skipped };
}

// Measures every frame of a Playwright page; each finding names its frame's address.
export async function contrastOf(page, minimum = minimumRatio) {
  const all = { checked: 0, low: [], skipped: [] };
  for (const frame of page.frames()) {
    let found;
    try {
      found = await frame.evaluate(measureContrast, minimum);
    } catch (e) {
      continue; // a frame gone or not yet loaded
    }
    const at = new URL(frame.url()).pathname;
    all.checked += found.checked;
    all.low.push(...found.low.map((f) => ({ page: at, ...f })));
    all.skipped.push(...found.skipped.map((f) => ({ page: at, ...f })));
  }
  return all;
}
