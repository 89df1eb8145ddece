// The harness itself: a visitor, a member and an administrator each reach
// their pages in a real browser, in GBK, without a script error.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, launchBrowser, visitor, loginMember, loginAdmin } from './harness.mjs';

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

test('a visitor, a member and an administrator each see their own pages', async () => {
  const guest = await visitor(browser);
  const home = await guest.newPage();
  await home.goto(`${site.base}/index.asp`);
  assert.match(await home.title(), /\S/);

  const member = await visitor(browser);
  const name = await loginMember(member, site);
  const centre = await member.newPage();
  await centre.goto(`${site.base}/user.asp`);
  assert.ok((await centre.textContent('body')).includes(name));

  const admin = await visitor(browser);
  await loginAdmin(admin, site);
  const right = await admin.newPage();
  await right.goto(`${site.base}/admin/index.asp`);
  assert.equal(right.url(), `${site.base}/admin/index.asp`);

  for (const context of [guest, member, admin]) assert.deepEqual(context.errors, []);
});
