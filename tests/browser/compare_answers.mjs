// Compares the answers of two builds of tarvenix over every page, on the
// same rows, so that a change can show that pages differ only where it
// meant them to:
//
//   scripts/compare_answers.sh OLD_BINARY NEW_BINARY [OUT_DIR]
//
// NEW makes one site root (a copy of site/, settings, database, secret)
// and it is filled (compare_seed.mjs); the root is copied twice, OLD
// serves one copy and NEW the other, and each request goes to both at
// once, as the same role in each (compare_requests.mjs): every registered
// page with no query and with the query keys it reads, then scenarios that
// post forms, change rows or end a session, each on fresh copies; after
// each, the rows of every table, the files the pages wrote and the error
// logs are compared too. Status, headers and the body decoded from GBK
// are compared
// after the masks below, each of which hides one thing that differs by
// nature between two runs. OUT_DIR (default /tmp/compare-out) gets
// summary.txt, one line a comparison with its verdict, and for each one
// that differs a file in diffs/ with the first lines of the unified diff
// of the two answers (OLD's lines marked -, NEW's +).
// Exits 0 when every request is the same, 1 otherwise.
//
// The same binary as OLD and NEW must come out all "same": that is the
// proof of the masks. Needs sqlite3 and Node.js only (no browser).
//
// COMPARE_SEED_WITH=old seeds the root with OLD instead (for a NEW whose
// schema OLD cannot open; NEW then upgrades its copy as it starts).
// COMPARE_KEEP_ANSWERS=1 keeps every answer of the NEW side, masked, in
// OUT_DIR/answers/, to see what each request reached.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, rmSync, writeFileSync, existsSync, readFileSync, readdirSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { registeredPages, repo } from './harness.mjs';
import { Jar, send, formBody, multipartBody, formOf, decodeGbk, startServer, killServers, databaseOf, siteOrigin } from './compare_lib.mjs';
import { seedRoot, loginMember, loginAdmin, members } from './compare_seed.mjs';
import { queryTable, onlyInScenarios, handlerLast, rolesOf, scenarios } from './compare_requests.mjs';

const [oldBinary, newBinary, outArg] = process.argv.slice(2);
if (!oldBinary || !newBinary) {
  console.error('usage: compare_answers.mjs OLD_BINARY NEW_BINARY [OUT_DIR]');
  process.exit(2);
}
const outDir = resolve(outArg ?? '/tmp/compare-out');
const began = Date.now();

// ---- Masks ---------------------------------------------------------------
// Each hides one thing that two runs of the same program give differently,
// and only that; the summary names the masks that changed an answer.

let runStart = 0; // no time before this was written by the comparison itself
let seedHashes = new Set(); // the password hashes of the seeded accounts

// As pages and rows write it, and percent-encoded in a cookie.
const dateTime = /(\d{4})(-|\/|%2D)(\d{1,2})\2(\d{1,2})(?: |&nbsp;|\+|%20)(\d{1,2})(:|%3A)(\d{2})\6(\d{2})/gi;
function localTime(m) {
  return new Date(Number(m[1]), Number(m[3]) - 1, Number(m[4]), Number(m[5]), Number(m[7]), Number(m[8])).getTime();
}

const masks = [
  {
    // A date and time from the moment the comparison began on: the answer's
    // own time, or a row the run itself wrote (a login's time, a reply).
    // The seeded rows are all older, so a stored time still shows.
    name: 'time of the run',
    apply: (text) =>
      text.replace(dateTime, (...m) => {
        const at = localTime(m);
        return at >= runStart && at <= Date.now() + 1000 ? '<time of the run>' : m[0];
      }),
  },
  {
    // The same, in the compact form of an uploaded picture's file name.
    name: 'time of the run',
    apply: (text) =>
      text.replace(/\b(20\d\d)(\d\d)(\d\d)(\d\d)(\d\d)(\d\d)(?=\.(?:gif|jpg)\b)/g, (...m) => {
        const at = new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3]), Number(m[4]), Number(m[5]), Number(m[6])).getTime();
        return at >= runStart && at <= Date.now() + 1000 ? '<time of the run>' : m[0];
      }),
  },
  {
    // A password stored during the run is hashed with a random salt; the
    // seeded ones are the same in both copies and stay.
    name: 'password hashed in the run',
    apply: (text) => text.replace(/\$argon2id\$v=\d+\$m=\d+,t=\d+,p=\d+\$[A-Za-z0-9+/]+\$[A-Za-z0-9+/]+/g, (hash) => (seedHashes.has(hash) ? hash : '<hash>')),
  },
  {
    // A password the site draws for a member (a recovery, an account the
    // administrators make) is random.
    name: 'password drawn at random',
    apply: (text) => text.replace(/(您的密码：|初始密码：)[A-Za-z0-9]{8,32}/g, '$1<password>'),
  },
  {
    // The session cookie's value is a random key.
    name: 'session id',
    apply: (text) => text.replace(/^(Set-Cookie: TVSESSIONID=)[0-9a-f]+/gm, '$1<session>'),
  },
  {
    // What the site signs and gives the browser to hold (the captcha's
    // code, the device that logged in) carries a random nonce, the second
    // it was made and the signature over both.
    name: 'signed nonce',
    apply: (text) =>
      text.replace(/^(Set-Cookie: ershou(?:code|device)=)nonce=[0-9a-f]+&since=\d+&(.*?)sig=[0-9a-f]+/gm, '$1nonce=<nonce>&since=<since>&$2sig=<sig>'),
  },
  {
    // The captcha picture draws a random code.
    name: 'captcha picture',
    applies: (label) => /\/admin\/checkcode\.asp/i.test(label),
    apply: (text) => text.replace(/\n\n[^]*$/, '\n\n<captcha picture>'),
  },
  {
    // The posting form shows a random display code and carries it hidden.
    name: 'display code',
    apply: (text) =>
      text
        .replace(/(name="yzm" [^>]*><font [^>]*>)\d+(<\/font>)/g, '$1<code>$2')
        .replace(/(name="yzm1" [^>]*value=")\d+"/g, '$1<code>"'),
  },
  {
    // Each server's own copy of the root, and the port it listens on (the
    // advertisements' scripts name the server's own address, the server
    // page its port).
    name: 'own folder and port',
    apply: (text, side) =>
      text
        .split(side.folder)
        .join('<folder>')
        .split(`127.0.0.1:${side.port}`)
        .join('127.0.0.1:<port>')
        .replace(new RegExp(`(<td[^>]*>)${side.port}(</td>)`, 'g'), '$1<port>$2'),
  },
];

function applyMasks(text, fired, side, label = '') {
  for (const mask of masks) {
    if (mask.applies && !mask.applies(label)) continue;
    const after = mask.apply(text, side);
    if (after !== text) fired.add(mask.name);
    text = after;
  }
  return text;
}

// ---- One answer as text --------------------------------------------------

const ignoredHeaders = /^(date|content-length|connection|keep-alive)$/i;
const binaryType = /^(image\/(?!svg)|application\/octet-stream)/i;

function answerText(answer) {
  const lines = [`${answer.status}`];
  for (const [name, value] of answer.headers) if (!ignoredHeaders.test(name)) lines.push(`${name}: ${value}`);
  const type = answer.headers.find(([k]) => /^content-type$/i.test(k))?.[1] ?? '';
  const body = binaryType.test(type)
    ? `<${answer.body.length} bytes, sha256 ${createHash('sha256').update(answer.body).digest('hex').slice(0, 16)}>`
    : decodeGbk(answer.body);
  return `${lines.join('\n')}\n\n${body}`;
}

// ---- Results ---------------------------------------------------------------

const results = [];
mkdirSync(outDir, { recursive: true });
rmSync(join(outDir, 'diffs'), { recursive: true, force: true });
mkdirSync(join(outDir, 'diffs'));

function unifiedDiff(a, b, limit = 80) {
  const folder = mkdtempSync(join(tmpdir(), 'compare-diff-'));
  try {
    writeFileSync(join(folder, 'old'), a);
    writeFileSync(join(folder, 'new'), b);
    try {
      execFileSync('diff', ['-u', '--label', 'old', '--label', 'new', join(folder, 'old'), join(folder, 'new')]);
      return '';
    } catch (e) {
      const lines = String(e.stdout).split('\n');
      return lines.slice(0, limit).join('\n') + (lines.length > limit ? `\n… ${lines.length - limit} more lines\n` : '\n');
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

const keepAnswers = Boolean(process.env.COMPARE_KEEP_ANSWERS);
if (keepAnswers) {
  rmSync(join(outDir, 'answers'), { recursive: true, force: true });
  mkdirSync(join(outDir, 'answers'));
}

function record(label, textA, textB, fired, extra = '', status = '') {
  const same = textA === textB;
  const n = results.length + 1;
  const slug = `${String(n).padStart(4, '0')}-${label.replace(/[^A-Za-z0-9_]+/g, '-').slice(0, 80)}`;
  if (keepAnswers) writeFileSync(join(outDir, 'answers', `${slug}.txt`), textB);
  let file = '';
  if (!same) {
    file = `diffs/${slug}.diff`;
    writeFileSync(join(outDir, file), `${label}\n${extra}${unifiedDiff(textA, textB)}`);
  }
  results.push({ label, same, fired: [...fired], file, status });
}

// ---- Two servers, the same steps -------------------------------------------

const work = mkdtempSync(join(tmpdir(), 'compare-answers-'));
const roles = ['visitor', 'alice', 'bob', 'admin', 'admin+alice'];

function freshCopies(name) {
  const folders = ['old', 'new'].map((side) => join(work, `${name}-${side}`));
  for (const folder of folders) cpSync(join(work, 'seed'), folder, { recursive: true });
  return folders;
}

async function startPair(name) {
  const [oldFolder, newFolder] = freshCopies(name);
  const servers = await Promise.all([startServer(oldBinary, oldFolder, 'old'), startServer(newBinary, newFolder, 'new')]);
  const jars = servers.map(() => Object.fromEntries(roles.map((r) => [r, new Jar()])));
  // The same logins, at once in both.
  const each = (f) => Promise.all(servers.map((s, i) => f(s, jars[i])));
  await each((s, j) => loginMember(s, j.alice, members.shop));
  await each((s, j) => loginMember(s, j.bob, members.plain));
  await each((s, j) => loginAdmin(s, j.admin));
  await each((s, j) => loginAdmin(s, j['admin+alice']));
  await each((s, j) => loginMember(s, j['admin+alice'], members.shop));
  return { name, servers, jars };
}

async function stopPair(pair) {
  await Promise.all(pair.servers.map((s) => s.stop()));
}

// Sends one request as one role to both servers at once and records the
// verdict.
let sentPairs = 0; // requests sent, each to both servers

async function ask(pair, role, request, label) {
  sentPairs++;
  const answers = await Promise.all(pair.servers.map((s, i) => send(s, pair.jars[i][role], request)));
  const fired = new Set();
  const [a, b] = answers.map((answer, i) => applyMasks(answerText(answer), fired, pair.servers[i], label));
  const status = answers.map((r) => `${r.status} ${r.body.length} B`).join(' / ');
  record(label, a, b, fired, `status ${status}\n`, answers[0].status === answers[1].status && answers[0].body.length === answers[1].body.length ? status.split(' / ')[0] : status);
  return answers;
}

// One step of a scenario: a GET (`path`), a post of a form given whole
// (`post`, `form`), a form filled as its page shows it and sent with
// changes (`fill`: the page, `pick`: which form, `set`: the changes), or a
// picture upload (`upload`, `fields`, `file`: a picture of site/).
async function runStep(pair, scenario, step) {
  const label = (method, path) => `[${scenario}] ${step.as} ${method} ${path}`;
  const referer = step.referer ? { referer: `${siteOrigin}${step.referer}` } : {};
  if (step.path) return ask(pair, step.as, { path: step.path, ...referer }, label('GET', step.path));
  if (step.post) {
    const request = { method: 'POST', path: step.post, body: formBody(step.form), ...referer };
    return ask(pair, step.as, request, label('POST', step.post));
  }
  if (step.upload) {
    const data = readFileSync(join(repo, 'site', step.file));
    const file = { filename: step.file.split('/').pop(), type: 'image/gif', data };
    const { body, type } = multipartBody({ ...step.fields, file1: file });
    return ask(pair, step.as, { method: 'POST', path: step.upload, body, type }, label('POST', `${step.upload} (upload)`));
  }
  // Each side fills its own form, as its own page showed it.
  const shown = await ask(pair, step.as, { path: step.fill, ...referer }, label('GET', step.fill));
  const forms = shown.map((answer) => formOf(decodeGbk(answer.body), step.fill, step.pick ?? 0));
  const sent = forms.map((f) => ({ ...f, fields: { ...f.fields, ...step.set } }));
  sentPairs++;
  const answers = await Promise.all(
    pair.servers.map((server, i) => {
      const { method, action, fields } = sent[i];
      const request = method === 'GET' ? { path: `${action.split('?')[0]}?${formBody(fields)}` } : { method, path: action, body: formBody(fields) };
      return send(server, pair.jars[i][step.as], { ...request, referer: `${siteOrigin}${step.fill}` });
    }),
  );
  const fired = new Set();
  const texts = answers.map((answer, i) => applyMasks(`${sent[i].method} ${sent[i].action}\n${formBody(sent[i].fields)}\n\n${answerText(answer)}`, fired, pair.servers[i], ''));
  const status = answers.map((r) => `${r.status} ${r.body.length} B`).join(' / ');
  record(label(sent[1].method, `${sent[1].action} (the form of ${step.fill})`), texts[0], texts[1], fired, `status ${status}\n`, status.split(' / ')[0]);
  return answers;
}

const tableList = (folder) =>
  execFileSync('sqlite3', [databaseOf(folder), "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"], {
    encoding: 'utf8',
  })
    .split('\n')
    .filter(Boolean);

// Every row of the tables, ordered by all their columns (some tables have
// no rowid).
// The column `mark` of the log of list moves is a random number drawn at
// each write (mask "list marks"); it is shown as <mark>.
function rowsText(folder, tables) {
  const query = (statement, ...flags) => execFileSync('sqlite3', [...flags, databaseOf(folder), statement], { encoding: 'utf8' });
  return tables
    .map((t) => {
      const columns = query(`SELECT name FROM pragma_table_info('${t}') ORDER BY cid`).split('\n').filter(Boolean);
      const shown = columns.map((c) => (c === 'mark' && /^notice_list_/.test(t) ? `'<mark>' AS mark` : `[${c}]`)).join(', ');
      const order = columns.map((_, i) => i + 1).join(',');
      return `== ${t}\n${query(`SELECT ${shown} FROM [${t}] ORDER BY ${order}`, '-header')}`;
    })
    .join('');
}

// The rows of both databases once both servers have stopped (views held in
// memory are stored at the stop).
function compareRows(pair, label) {
  const folders = pair.servers.map((s) => s.folder);
  const names = tableList(folders[1]);
  const fired = new Set();
  const [a, b] = folders.map((f, i) => applyMasks(rowsText(f, names), fired, pair.servers[i], label));
  record(label, a, b, fired);
}

// The files under each root that the run wrote or changed (generated
// scripts, uploaded pictures, backups), with their contents.
function filesText(folder) {
  const seedSite = join(work, 'seed', 'site');
  const site = join(folder, 'site');
  const out = [];
  const walk = (relative) => {
    for (const entry of readdirSync(join(site, relative), { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
      const path = relative ? `${relative}/${entry.name}` : entry.name;
      if (entry.isDirectory()) {
        if (path !== 'data') walk(path);
        continue;
      }
      const bytes = readFileSync(join(site, path));
      const before = join(seedSite, path);
      if (existsSync(before) && readFileSync(before).equals(bytes)) continue;
      const text = /\.(js|htm|html|txt|css)$/i.test(path)
        ? decodeGbk(bytes)
        : `<${bytes.length} bytes, sha256 ${createHash('sha256').update(bytes).digest('hex').slice(0, 16)}>`;
      out.push(`== ${path}\n${path.startsWith('DataBackup/') ? '<a database copy>' : text}\n`);
    }
  };
  walk('');
  return out.join('');
}

function compareFiles(pair, label) {
  const fired = new Set();
  const [a, b] = pair.servers.map((s, i) => applyMasks(filesText(s.folder), fired, pair.servers[i], label));
  record(label, a, b, fired);
}

function compareLogs(pair, label) {
  const fired = new Set();
  const [a, b] = pair.servers.map((s) => {
    const file = join(s.folder, 'AspToDllLog.Log');
    return applyMasks(existsSync(file) ? decodeGbk(readFileSync(file)) : '', fired, s, label);
  });
  record(label, a, b, fired);
}

// ---- The run -----------------------------------------------------------------

const pathOf = (page, query) => `/${page}.asp${query ? `?${query}` : ''}`;

function mainRequests(ids) {
  const table = queryTable(ids);
  const pages = registeredPages();
  for (const page of Object.keys(table)) if (!pages.includes(page)) throw new Error(`the query table names ${page}, which no file registers`);
  const asked = pages.filter((p) => !onlyInScenarios.test(p));
  const ordered = [...asked.filter((p) => !handlerLast.test(p)), ...asked.filter((p) => handlerLast.test(p))];
  const list = [];
  for (const page of ordered) {
    for (const role of rolesOf(page)) list.push({ role, path: pathOf(page) });
    for (const entry of table[page] ?? []) {
      const { q, as } = typeof entry === 'string' ? { q: entry, as: null } : entry;
      const who = as ?? (/^(admin|ads)\//.test(page) ? ['admin'] : rolesOf(page));
      for (const role of who) if (q || !rolesOf(page).includes(role)) list.push({ role, path: pathOf(page, q) });
    }
  }
  return list;
}

async function main() {
  const seeder = process.env.COMPARE_SEED_WITH === 'old' ? oldBinary : newBinary;
  console.log(`seeding a root with ${seeder} in ${work}`);
  const ids = await seedRoot(seeder, join(work, 'seed'));
  seedHashes = new Set(
    execFileSync('sqlite3', [databaseOf(join(work, 'seed')), 'SELECT password FROM [user] UNION ALL SELECT password FROM admin'], { encoding: 'utf8' })
      .split('\n')
      .filter(Boolean),
  );
  // Whatever the comparison writes is later than every seeded time.
  runStart = Math.ceil((Date.now() + 1) / 1000) * 1000;
  await new Promise((r) => setTimeout(r, runStart - Date.now() + 10));

  const requests = mainRequests(ids);
  console.log(`asking ${requests.length} pages of ${oldBinary} (old) and ${newBinary} (new)`);
  const pair = await startPair('main');
  for (const { role, path } of requests) await ask(pair, role, { path }, `${role} GET ${path}`);
  await stopPair(pair);
  compareRows(pair, 'rows after every page');
  compareLogs(pair, 'error log after every page');
  compareFiles(pair, 'files written by every page');

  for (const scenario of scenarios(ids)) {
    console.log(`scenario ${scenario.name}`);
    const fresh = await startPair(scenario.name);
    for (const step of scenario.steps) await runStep(fresh, scenario.name, step);
    await stopPair(fresh);
    compareRows(fresh, `[${scenario.name}] rows`);
    compareFiles(fresh, `[${scenario.name}] files`);
    compareLogs(fresh, `[${scenario.name}] error log`);
  }
}

try {
  await main();
} catch (e) {
  console.error(`compare_answers stopped: ${e.stack ?? e}`);
  process.exitCode = 2;
} finally {
  killServers();
  rmSync(work, { recursive: true, force: true });
}
if (process.exitCode === 2) process.exit(2);

const differ = results.filter((r) => !r.same);
const seconds = ((Date.now() - began) / 1000).toFixed(1);
const summary = [
  `# compare_answers: old ${oldBinary}, new ${newBinary}`,
  `# ${results.length} comparisons (${sentPairs} requests to each server; rows, files and error logs): ` +
    `${results.length - differ.length} same, ${differ.length} differ; ${seconds} s`,
  ...results.map(
    (r) =>
      `${r.same ? 'same   ' : 'DIFFERS'}  ${r.label}${r.status ? `  (${r.status})` : ''}${r.file ? `  -> ${r.file}` : ''}` +
      `${r.fired.length ? `  [masked: ${r.fired.join(', ')}]` : ''}`,
  ),
];
writeFileSync(join(outDir, 'summary.txt'), `${summary.join('\n')}\n`);
console.log(summary[1]);
for (const r of differ) console.log(`DIFFERS  ${r.label}  -> ${join(outDir, r.file)}`);
console.log(`summary: ${join(outDir, 'summary.txt')}`);
process.exit(differ.length ? 1 : 0);
