// What compare_answers.mjs needs to talk to two servers as a browser would,
// without a browser: GBK forms, a cookie jar, plain HTTP with a Host of our
// choosing, and a server started on a root of its own.
import { spawn } from 'node:child_process';
import { request as httpRequest, Agent } from 'node:http';
import { existsSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { freePort } from './harness.mjs';

// Both servers are asked under this one host name, whatever port each
// listens on, so that every answer naming the site's own address (the
// login state's domain, links written in full, the origin a form must
// come from) reads the same in both.
export const siteHost = '127.0.0.1:8080';
export const siteOrigin = `http://${siteHost}`;

const gbkDecoder = new TextDecoder('gbk');
export const decodeGbk = (bytes) => gbkDecoder.decode(bytes);

// Characters to their GBK bytes, read off the decoder itself.
let gbkTable;
function gbkBytes(char) {
  if (!gbkTable) {
    gbkTable = new Map();
    for (let lead = 0x81; lead <= 0xfe; lead++) {
      for (let trail = 0x40; trail <= 0xfe; trail++) {
        if (trail === 0x7f) continue;
        const text = gbkDecoder.decode(Uint8Array.of(lead, trail));
        if (text.length === 1 && text !== '\ufffd' && !gbkTable.has(text)) gbkTable.set(text, [lead, trail]);
      }
    }
  }
  const code = char.codePointAt(0);
  if (code < 0x80) return [code];
  const bytes = gbkTable.get(char);
  if (!bytes) throw new Error(`no GBK form for ${JSON.stringify(char)}`);
  return bytes;
}

export function encodeGbk(text) {
  const out = [];
  for (const char of text) out.push(...gbkBytes(char));
  return Buffer.from(out);
}

// A value percent-encoded from its GBK bytes, as a browser encodes a form
// of a GB2312 page.
export function percentGbk(text) {
  let out = '';
  for (const byte of encodeGbk(String(text))) {
    const c = String.fromCharCode(byte);
    out += /[A-Za-z0-9*\-._]/.test(c) ? c : c === ' ' ? '+' : `%${byte.toString(16).toUpperCase().padStart(2, '0')}`;
  }
  return out;
}

export function formBody(fields) {
  return Object.entries(fields)
    .flatMap(([k, v]) => (Array.isArray(v) ? v.map((one) => [k, one]) : [[k, v]]))
    .map(([k, v]) => `${percentGbk(k)}=${percentGbk(v)}`)
    .join('&');
}

// A multipart/form-data body: text fields, and files as { filename, type, data }.
export function multipartBody(fields) {
  const boundary = '----compareanswers7d1a2b3c';
  const parts = [];
  for (const [name, value] of Object.entries(fields)) {
    if (value && typeof value === 'object' && 'data' in value) {
      parts.push(
        Buffer.from(
          `--${boundary}\r\nContent-Disposition: form-data; name="${name}"; filename="${value.filename}"\r\n` +
            `Content-Type: ${value.type}\r\n\r\n`,
        ),
        value.data,
        Buffer.from('\r\n'),
      );
    } else {
      parts.push(Buffer.from(`--${boundary}\r\nContent-Disposition: form-data; name="${name}"\r\n\r\n`));
      parts.push(encodeGbk(String(value)), Buffer.from('\r\n'));
    }
  }
  parts.push(Buffer.from(`--${boundary}--\r\n`));
  return { type: `multipart/form-data; boundary=${boundary}`, body: Buffer.concat(parts) };
}

// The cookies one browser holds for the site (one host, every path /).
export class Jar {
  constructor() {
    this.cookies = new Map();
  }
  header() {
    return [...this.cookies].map(([k, v]) => `${k}=${v}`).join('; ');
  }
  take(setCookies) {
    for (const line of setCookies) {
      const [pair, ...attributes] = line.split(';');
      const at = pair.indexOf('=');
      const name = pair.slice(0, at).trim();
      const value = pair.slice(at + 1).trim();
      const gone = attributes.some((a) => {
        const [k, v = ''] = a.split('=').map((s) => s.trim());
        if (/^max-age$/i.test(k)) return Number(v) <= 0;
        if (/^expires$/i.test(k)) return Date.parse(v) < Date.now();
        return false;
      });
      if (gone || value === '') this.cookies.delete(name);
      else this.cookies.set(name, value);
    }
  }
  clone() {
    const copy = new Jar();
    copy.cookies = new Map(this.cookies);
    return copy;
  }
}

// One request as a browser on the site's own pages sends it: the Host
// above, the page it came from as Referer (and as Origin for a post), the
// jar's cookies. Redirects are not followed. Gives status, the header
// lines in order, the body's bytes, and when it was sent and answered.
export function send(server, jar, { method = 'GET', path, body, type, referer = `${siteOrigin}/index.asp` }) {
  const headers = { Host: siteHost, 'User-Agent': 'compare-answers', Accept: '*/*', Referer: referer };
  if (method !== 'GET') headers.Origin = siteOrigin;
  const cookie = jar?.header();
  if (cookie) headers.Cookie = cookie;
  let payload;
  if (body !== undefined) {
    payload = Buffer.isBuffer(body) ? body : Buffer.from(body, 'latin1');
    headers['Content-Type'] = type ?? 'application/x-www-form-urlencoded';
    headers['Content-Length'] = payload.length;
  }
  const sent = Date.now();
  return new Promise((done, fail) => {
    const req = httpRequest(
      { host: '127.0.0.1', port: server.port, method, path, headers, agent: server.agent, timeout: 60000 },
      (res) => {
        const chunks = [];
        res.on('data', (c) => chunks.push(c));
        res.on('end', () => {
          const lines = [];
          for (let i = 0; i < res.rawHeaders.length; i += 2) lines.push([res.rawHeaders[i], res.rawHeaders[i + 1]]);
          const setCookies = lines.filter(([k]) => /^set-cookie$/i.test(k)).map(([, v]) => v);
          jar?.take(setCookies);
          done({ status: res.statusCode, headers: lines, body: Buffer.concat(chunks), sent, answered: Date.now() });
        });
        res.on('error', fail);
      },
    );
    req.on('timeout', () => req.destroy(new Error(`no answer to ${method} ${path} within 60 s`)));
    req.on('error', fail);
    if (payload) req.write(payload);
    req.end();
  });
}

const running = new Set();

// Ends every server still running (after a failure half-way).
export function killServers() {
  for (const child of running) child.kill('SIGKILL');
}

// The program on a site root, the settings file beside it; stopped as
// SIGTERM stops it (views in memory are stored then).
export async function startServer(binary, folder, label) {
  if (!existsSync(binary)) throw new Error(`${binary} does not exist`);
  const port = await freePort();
  const child = spawn(
    binary,
    ['--root', join(folder, 'site'), '--listen', `127.0.0.1:${port}`, '--config', join(folder, 'tarvenix.ini'), '--threads', '4'],
    { stdio: ['ignore', 'pipe', 'pipe'] },
  );
  running.add(child);
  child.once('exit', () => running.delete(child));
  let output = '';
  child.stdout.on('data', (d) => (output += d));
  child.stderr.on('data', (d) => (output += d));
  const server = { port, label, folder, binary, child, output: () => output, agent: new Agent({ keepAlive: true, maxSockets: 4 }) };
  const end = Date.now() + 30000;
  for (;;) {
    if (child.exitCode !== null) throw new Error(`${label} (${binary}) stopped at start: ${output.slice(-2000)}`);
    try {
      await send(server, null, { path: '/help.asp' });
      break;
    } catch {
      if (Date.now() > end) throw new Error(`${label} did not answer within 30 s`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  server.stop = async () => {
    server.agent.destroy();
    if (child.exitCode === null) {
      const ended = new Promise((r) => child.once('exit', r));
      child.kill('SIGTERM');
      await ended;
    }
  };
  return server;
}

export function databaseOf(folder) {
  return join(folder, 'site', 'data', '#data#.asp');
}

export const parentOf = dirname;

const entities = { amp: '&', quot: '"', lt: '<', gt: '>', nbsp: '\u00a0', apos: "'" };
function unescapeHtml(text) {
  return text.replace(/&(#x[0-9a-f]+|#\d+|[a-z]+);/gi, (whole, name) => {
    if (name[0] === '#') return String.fromCodePoint(name[1] === 'x' || name[1] === 'X' ? parseInt(name.slice(2), 16) : Number(name.slice(1)));
    return entities[name.toLowerCase()] ?? whole;
  });
}

function attribute(tag, name) {
  const m = new RegExp(`\\s${name}\\s*=\\s*(?:"([^"]*)"|'([^']*)'|([^\\s>]+))`, 'i').exec(tag);
  return m ? unescapeHtml(m[1] ?? m[2] ?? m[3]) : undefined;
}

// The fields a browser would send for the page's form `which` (its index,
// or a pattern its action matches) submitted unchanged with its first
// submit button: { method, action (resolved against the page's path), fields }.
export function formOf(html, pagePath, which = 0) {
  const forms = [...html.matchAll(/<form\b([^>]*)>([^]*?)<\/form>/gi)];
  const found = typeof which === 'number' ? forms[which] : forms.find((f) => which.test(attribute(`<form ${f[1]}>`, 'action') ?? ''));
  if (!found) throw new Error(`no form ${which} on ${pagePath}`);
  const tag = `<form ${found[1]}>`;
  const inner = found[2];
  const fields = {};
  const add = (name, value) => {
    if (name in fields) fields[name] = [].concat(fields[name], value);
    else fields[name] = value;
  };
  let submitted = false;
  for (const m of inner.matchAll(/<(input|select|textarea)\b([^>]*)>(?:([^]*?)<\/\1>)?/gi)) {
    const kind = m[1].toLowerCase();
    const control = `<${kind} ${m[2]}>`;
    const name = attribute(control, 'name');
    if (!name) continue;
    if (kind === 'textarea') {
      add(name, unescapeHtml(m[3] ?? '').replace(/^\r?\n/, ''));
    } else if (kind === 'select') {
      const options = [...(m[3] ?? '').matchAll(/<option\b([^>]*)>([^<]*)/gi)];
      const chosen = options.find((o) => /\sselected\b/i.test(o[1])) ?? options[0];
      if (chosen) add(name, attribute(`<option ${chosen[1]}>`, 'value') ?? unescapeHtml(chosen[2]).trim());
    } else {
      const type = (attribute(control, 'type') ?? 'text').toLowerCase();
      if (['reset', 'button', 'file', 'image'].includes(type)) continue;
      if ((type === 'checkbox' || type === 'radio') && !/\schecked\b/i.test(control)) continue;
      if (type === 'submit') {
        if (submitted) continue;
        submitted = true;
      }
      add(name, attribute(control, 'value') ?? (type === 'checkbox' || type === 'radio' ? 'on' : ''));
    }
  }
  const action = new URL(attribute(tag, 'action') || pagePath, `http://site${pagePath}`);
  return { method: (attribute(tag, 'method') ?? 'get').toUpperCase(), action: action.pathname + action.search, fields };
}
