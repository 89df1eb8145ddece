// The administrators' captcha in a real browser, after failures for the
// name: the token travels in the form, so each tab's picture answers its
// own form; a click renews the picture without reloading; an answer that
// asks for the code is a form the code is typed into; a flood of pictures
// keeps no one from a code that works; and a browser that keeps no cookies
// is told that logging in needs them.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startSite, launchBrowser, launchProfile, visitor, adminPassword } from './harness.mjs';

// Rows 1..10 of the digits' glyphs, least significant bit leftmost.
const glyphs = [
  [0x3c, 0x18, 0x3c, 0x3c, 0x38, 0xfe, 0x60, 0xff, 0x3c, 0x3c],
  [0x66, 0x1c, 0x66, 0x66, 0x3c, 0xfe, 0x30, 0xc0, 0x66, 0x66],
  [0xc3, 0x18, 0x60, 0xc0, 0x36, 0x06, 0x18, 0x60, 0xc3, 0xc3],
  [0xc3, 0x18, 0x60, 0x60, 0x33, 0x06, 0x0c, 0x30, 0x66, 0xc3],
  [0xc3, 0x18, 0x30, 0x1c, 0x33, 0x3e, 0x3e, 0x18, 0x3c, 0x66],
  [0xc3, 0x18, 0x18, 0x60, 0x33, 0x60, 0x63, 0x18, 0x66, 0x3c],
  [0xc3, 0x18, 0x0c, 0xc0, 0xff, 0xc0, 0xc3, 0x18, 0xc3, 0x18],
  [0xc3, 0x18, 0x06, 0xc0, 0x30, 0xc3, 0xc3, 0x18, 0xc3, 0x0c],
  [0x66, 0x18, 0x06, 0x66, 0x30, 0x66, 0x66, 0x18, 0x66, 0x06],
  [0x3c, 0x7e, 0x7e, 0x38, 0xfe, 0x3c, 0x3c, 0x18, 0x3c, 0x03],
];

// The code an SVG picture of the captcha shows, read off its squares.
function readPicture(svg) {
  const rows = Array.from({ length: 10 }, () => [0, 0, 0, 0]);
  for (const [, x, y] of svg.matchAll(/<rect x="(\d+)" y="(\d+)" width="3" height="3"\/>/g)) {
    const col = Number(x) / 3;
    rows[Number(y) / 3][Math.floor(col / 8)] |= 1 << col % 8;
  }
  let code = '';
  for (let d = 0; d < 4; d++) {
    const digit = [...Array(10).keys()].find((g) => rows.every((row, r) => row[d] === glyphs[r][g]));
    if (digit === undefined) throw new Error('the picture shows no code');
    code += digit;
  }
  return code;
}

const isPicture = (r) => r.url().includes('checkcode.asp?as=svg');

// The code of the picture `page` shows once `action` (which loads it) is done.
async function codeShownBy(page, action) {
  const picture = page.waitForResponse(isPicture);
  await action();
  return readPicture(await (await picture).text());
}

async function submit(page) {
  await Promise.all([page.waitForNavigation(), page.click('input[type=submit][value=确认登陆]')]);
}

async function typeLogin(page, username, password, code) {
  await page.fill('input[name=username]', username);
  await page.fill('input[name=password]', password);
  if (code !== undefined) await page.fill('input[name=checkcode]', code);
}

let site;
let browser;
before(async () => {
  site = await startSite();
  browser = await launchBrowser();
  // Three failures for the name (from the tests' own address, whose bound
  // for the name is five): its logins ask the captcha from then on.
  for (let i = 0; i < 3; i++) {
    const r = await fetch(`${site.base}/admin/loginchk.asp`, {
      method: 'POST',
      headers: { Origin: site.base, 'Content-Type': 'application/x-www-form-urlencoded' },
      body: 'username=admin&password=wrong',
    });
    await r.arrayBuffer();
  }
});
after(async () => {
  await browser?.close();
  await site?.stop();
});

test('after a flood of pictures, a new browser types the code into the answer that asks for it', async () => {
  // Tokens and their pictures asked for without cookies, as a flood does.
  for (let i = 0; i < 150; i++) {
    const token = await (await fetch(`${site.base}/admin/checkcode.asp?as=token`)).text();
    const r = await fetch(`${site.base}/admin/checkcode.asp?as=svg&captcha=${encodeURIComponent(token)}`);
    assert.equal(r.status, 200);
    await r.arrayBuffer();
  }
  const owner = await visitor(browser);
  const page = await owner.newPage();
  await page.goto(`${site.base}/admin/login.asp`);
  assert.equal(await page.locator('input[name=checkcode]').count(), 0, 'not asked before its first login');
  await typeLogin(page, 'admin', adminPassword);
  const code = await codeShownBy(page, () => submit(page));
  assert.match(await page.textContent('body'), /需要输入验证码！/);
  assert.equal(await page.inputValue('input[name=username]'), 'admin', 'the name typed is kept');
  assert.equal(await page.inputValue('input[name=password]'), '');
  await page.fill('input[name=password]', adminPassword);
  await page.fill('input[name=checkcode]', code);
  await submit(page);
  assert.equal(page.url(), `${site.base}/admin/index.asp`);
  assert.ok((await owner.cookies(site.base)).some((c) => c.name === 'ershou'));
  assert.deepEqual(owner.errors, []);
  await owner.close();
});

test('two tabs, each with its own picture, each log in with their own code', async () => {
  const owner = await visitor(browser);
  const first = await owner.newPage();
  await first.goto(`${site.base}/admin/login.asp`);
  await typeLogin(first, 'admin', adminPassword);
  await submit(first);  // the browser is marked: its forms show the captcha
  assert.match(await first.textContent('body'), /需要输入验证码！/);

  const one = await owner.newPage();
  const codeOne = await codeShownBy(one, () => one.goto(`${site.base}/admin/login.asp`));
  const two = await owner.newPage();
  const codeTwo = await codeShownBy(two, () => two.goto(`${site.base}/admin/login.asp`));
  // The first tab's picture, shown before the second's, answers its form.
  await typeLogin(one, 'admin', adminPassword, codeOne);
  await submit(one);
  assert.equal(one.url(), `${site.base}/admin/index.asp`, await one.textContent('body'));
  // Without the device cookie that login gave, the second tab meets the
  // captcha too, and its own code answers it.
  await owner.clearCookies({ name: 'ershoudevice' });
  await typeLogin(two, 'admin', adminPassword, codeTwo);
  await submit(two);
  assert.equal(two.url(), `${site.base}/admin/index.asp`, await two.textContent('body'));
  assert.deepEqual(owner.errors, []);
  await owner.close();
});

test('a click on the picture, or on 看不清，换一张, draws a new one whose code logs in', async () => {
  const owner = await visitor(browser);
  const page = await owner.newPage();
  await page.goto(`${site.base}/admin/login.asp`);
  await typeLogin(page, 'admin', adminPassword);
  const firstCode = await codeShownBy(page, () => submit(page));
  const answerUrl = page.url();
  const firstToken = await page.inputValue('input[name=captcha]');
  await page.fill('input[name=checkcode]', '1');

  const clicked = await codeShownBy(page, () => page.click('#captchapicture'));
  assert.equal(page.url(), answerUrl, 'no reload');
  const secondToken = await page.inputValue('input[name=captcha]');
  assert.notEqual(secondToken, firstToken);
  assert.equal(await page.inputValue('input[name=checkcode]'), '', 'the old code is cleared');
  const linked = await codeShownBy(page, () => page.click('text=看不清，换一张'));
  assert.notEqual(await page.inputValue('input[name=captcha]'), secondToken);
  assert.ok([firstCode, clicked, linked].every((c) => /^\d{4}$/.test(c)));

  await page.fill('input[name=password]', adminPassword);
  await page.fill('input[name=checkcode]', linked);
  await submit(page);
  assert.equal(page.url(), `${site.base}/admin/index.asp`, await page.textContent('body'));
  assert.deepEqual(owner.errors, []);
  await owner.close();
});

test('a browser that keeps no cookies is told that logging in needs them', async () => {
  // A profile whose settings block every cookie, as a person can set it.
  const profile = mkdtempSync(join(tmpdir(), 'tarvenix-nocookies-'));
  mkdirSync(join(profile, 'Default'));
  writeFileSync(
    join(profile, 'Default', 'Preferences'),
    JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }),
  );
  site.sql("INSERT INTO admin (username, password) VALUES ('plain', '3cd24fb0d6963f7d')");  // "abc", no failures
  const context = await launchProfile(profile);
  try {
    const page = await context.newPage();
    await page.goto(`${site.base}/admin/login.asp`);
    // Chromium does refuse them, to the page's script and from the server
    // (below), though its navigator.cookieEnabled still says true.
    await page.evaluate(() => (document.cookie = 'probe=1'));
    assert.equal(await page.evaluate(() => document.cookie), '');
    const note = page.locator('#cookienote');
    assert.ok(await note.isVisible());
    assert.match(await note.textContent(), /登陆需要保存Cookie，请允许浏览器保存Cookie后重新登陆！/);

    // A name without the captcha, its right password: back on the form,
    // which says why, and no login is reported.
    await typeLogin(page, 'plain', 'abc');
    await submit(page);
    assert.equal(page.url(), `${site.base}/admin/login.asp`);
    assert.ok(await page.locator('#cookienote').isVisible());
    // A name that asks for the captcha: the answer's form says it too.
    await typeLogin(page, 'admin', adminPassword);
    await submit(page);
    assert.match(await page.textContent('body'), /需要输入验证码！/);
    assert.ok(await page.locator('#cookienote').isVisible());
    assert.deepEqual(await context.cookies(site.base), [], 'the site set cookies; none was kept');

    // A browser that keeps them never sees the note.
    const keeper = await visitor(browser);
    const kept = await keeper.newPage();
    await kept.goto(`${site.base}/admin/login.asp`);
    assert.equal(await kept.locator('#cookienote').isVisible(), false);
    await keeper.close();
    assert.deepEqual(context.errors, []);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
});
