// A fresh site served by the built program on 127.0.0.1, and headless
// Chromium looking at it as a visitor, a member or an administrator.
import { spawn, execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, rmSync, writeFileSync, existsSync, readFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, '..', '..');
export const adminPassword = 'Browser-Admin-1';

function program() {
  const built = process.env.TARVENIX_BIN || join(repo, 'build', 'tarvenix');
  if (!existsSync(built)) throw new Error(`${built} is not built (scripts/build.sh)`);
  return built;
}

export function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.on('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

async function answers(url, child, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (child.exitCode !== null) throw new Error(`the server stopped at start (status ${child.exitCode})`);
    try {
      const r = await fetch(url);
      await r.arrayBuffer();
      return;
    } catch {
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  throw new Error(`the server did not answer within ${seconds} s`);
}

// The pages the program registers, from the source files' registrations.
export function registeredPages() {
  const found = execFileSync(
    'grep',
    ['-rhoE', 'TARVENIX_PAGE\\("[^"]+"', '--include=*.cpp', ...['pages', 'admin', 'ads', 'frame', 'payment', 'upload'].map((d) => join(repo, d))],
    { encoding: 'utf8' },
  );
  return [...new Set(found.split('\n').filter(Boolean).map((l) => l.slice('TARVENIX_PAGE("'.length, -1)))].sort();
}

// Copies site/ (or the folder TARVENIX_SITE names) to `root`, without its
// database, backups or generated script: a root the program starts afresh.
export function copySiteRoot(root) {
  cpSync(process.env.TARVENIX_SITE || join(repo, 'site'), root, {
    recursive: true,
    filter: (from) => !/[\\/](data|DataBackup)$/.test(from) && !from.endsWith('indexjs.js'),
  });
}

// Starts the program on a copy of site/ (or of the folder TARVENIX_SITE
// names, to look at another version's style sheets and pictures) with a new
// database. `settings` are lines of the settings file, as { Name: value }.
export async function startSite(settings = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'tarvenix-browser-'));
  const root = join(folder, 'site');
  copySiteRoot(root);
  const lines = { FirstAdminPassword: adminPassword, ...settings };
  const config = join(folder, 'tarvenix.ini');
  writeFileSync(config, Object.entries(lines).map(([k, v]) => `${k} = ${v}\n`).join(''));
  const port = await freePort();
  const child = spawn(program(), ['--root', root, '--listen', `127.0.0.1:${port}`, '--config', config, '--threads', '4'], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  child.stdout.on('data', (d) => (output += d));
  child.stderr.on('data', (d) => (output += d));
  const base = `http://127.0.0.1:${port}`;
  await answers(`${base}/index.asp`, child, 30);
  return {
    base,
    root,
    folder,
    output: () => output,
    log: () => {
      const file = join(folder, 'AspToDllLog.Log');
      return existsSync(file) ? readFileSync(file, 'latin1') : '';
    },
    // Runs SQL on the site's database (sqlite3's shell), for rows a test
    // needs that no page of the test's own makes.
    sql: (statement) =>
      execFileSync('sqlite3', [join(root, 'data', '#data#.asp'), statement], { encoding: 'utf8' }),
    async stop() {
      if (child.exitCode === null) {
        const ended = new Promise((r) => child.once('exit', r));
        child.kill('SIGTERM');
        await ended;
      }
      rmSync(folder, { recursive: true, force: true });
    },
  };
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

const chromiumArgs = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export async function launchBrowser() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs });
}

// A browser of its own on the profile in `userDataDir` (whose Preferences a
// test may have written first, e.g. to block cookies), as one context with
// its page errors collected in `errors`.
export async function launchProfile(userDataDir) {
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: chromiumPath(),
    headless: true,
    args: chromiumArgs,
    viewport: { width: 1280, height: 900 },
  });
  context.errors = [];
  context.on('page', (page) => page.on('pageerror', (e) => context.errors.push(String(e))));
  return context;
}

// A browser context whose page errors are collected in `errors`.
export async function visitor(browser) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  context.errors = [];
  context.on('page', (page) => page.on('pageerror', (e) => context.errors.push(String(e))));
  return context;
}

// Posts a form the way the site's own forms do: a form on one of its pages
// (so the browser encodes the values in GBK and names the site's origin),
// with the context's cookies. Gives the page the answer was loaded in.
export async function postForm(context, site, path, fields) {
  const page = await context.newPage();
  await page.goto(`${site.base}/index.asp`);
  await Promise.all([
    page.waitForNavigation(),
    page.evaluate(
      ({ path, fields }) => {
        const form = document.createElement('form');
        form.method = 'post';
        form.action = path;
        for (const [name, value] of Object.entries(fields)) {
          const input = document.createElement('input');
          input.type = 'hidden';
          input.name = name;
          input.value = value;
          form.appendChild(input);
        }
        document.body.appendChild(form);
        HTMLFormElement.prototype.submit.call(form);
      },
      { path, fields },
    ),
  ]);
  return page;
}

let registered = 0;

// Registers a new member through the registration page and logs the
// context in as that member; gives the name.
export async function loginMember(context, site, name = `member${++registered}x`) {
  const password = 'member-pass-1';
  const registration = await postForm(context, site, '/regchk_2.asp', {
    username: name,
    password,
    password2: password,
    name: '测试会员',
    idcard: '110101199001011234',
    Sex: '1',
    dianhua: '13800000000',
    youbian: '100000',
    email: `${name}@example.com`,
    qq: '12345',
    dizhi: '北京市',
  });
  await registration.close();
  const answer = await postForm(context, site, '/loginchk.asp', { username: name, password });
  const text = await answer.content();
  await answer.close();
  const cookies = await context.cookies(site.base);
  // A refused login keeps its failure count in the same cookie: only the
  // login state names the member.
  if (!cookies.some((c) => c.name === 'dick' && /(^|&)username=/.test(c.value))) {
    throw new Error(`the member ${name} did not log in: ${text.slice(0, 300)}`);
  }
  return name;
}

// Logs the context in as the first administrator.
export async function loginAdmin(context, site) {
  const answer = await postForm(context, site, '/admin/loginchk.asp', { username: 'admin', password: adminPassword });
  const text = await answer.content();
  await answer.close();
  const cookies = await context.cookies(site.base);
  if (!cookies.some((c) => c.name === 'ershou')) throw new Error(`the administrator did not log in: ${text.slice(0, 300)}`);
}
