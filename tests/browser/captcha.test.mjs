// The administrators' captcha in a real browser: after failures for the
// name, the login form shows the picture, the browser keeps its signed
// cookie from the picture's answer, and the code read off the picture logs
// the administrator in, a flood of pictures before it notwithstanding.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, launchBrowser, visitor, postForm, adminPassword } from './harness.mjs';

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

let site;
let browser;
before(async () => {
  site = await startSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await site?.stop();
});

test('the administrator logs in with the code the picture shows, after a flood of pictures', async () => {
  const guesser = await visitor(browser);
  for (let i = 0; i < 3; i++) (await postForm(guesser, site, '/admin/loginchk.asp', { username: 'admin', password: 'wrong' })).close();
  // Pictures asked for without cookies, as a flood does.
  for (let i = 0; i < 150; i++) {
    const r = await fetch(`${site.base}/admin/checkcode.asp?as=svg`);
    assert.equal(r.status, 200);
  }

  const owner = await visitor(browser);
  const first = await postForm(owner, site, '/admin/loginchk.asp', { username: 'admin', password: adminPassword });
  assert.match(await first.textContent('body'), /需要输入验证码/);
  await first.close();

  const page = await owner.newPage();
  const picture = page.waitForResponse((r) => r.url().includes('checkcode.asp'));
  await page.goto(`${site.base}/admin/login.asp`);
  const code = readPicture(await (await picture).text());
  assert.ok((await owner.cookies(site.base)).some((c) => c.name === 'ershoucode' && c.httpOnly));
  await page.fill('input[name=username]', 'admin');
  await page.fill('input[name=password]', adminPassword);
  await page.fill('input[name=checkcode]', code);
  await Promise.all([page.waitForNavigation(), page.click('input[type=submit][value=确认登陆]')]);
  assert.equal(page.url(), `${site.base}/admin/index.asp`);
  assert.ok((await owner.cookies(site.base)).some((c) => c.name === 'ershou'));
  assert.deepEqual(owner.errors, []);
});
