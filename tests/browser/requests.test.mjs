// A site out of the box asks the visitor's browser for nothing it does not
// answer: no page's scripts, style sheets, pictures or frames, as the
// visitor, the member or the administrator meets them, fail to load.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, launchBrowser, visitor, loginMember, loginAdmin, registeredPages } from './harness.mjs';

let site;
let browser;
const as = {};

before(async () => {
  site = await startSite();
  browser = await launchBrowser();
  as.visitor = await visitor(browser);
  as.member = await visitor(browser);
  await loginMember(as.member, site);
  as.admin = await visitor(browser);
  await loginAdmin(as.admin, site);
});
after(async () => {
  await browser?.close();
  await site?.stop();
});

// Opens the page in a tab of its own and gives the requests of it (and of
// what it opens in its frames) that failed: an answer of 400 or more, or
// no answer at all. A request the tab's own next navigation cuts off does
// not count.
async function failedRequests(role, path) {
  const page = await as[role].newPage();
  page.on('dialog', (d) => d.dismiss().catch(() => {}));
  const failed = [];
  page.on('response', (r) => {
    if (r.status() >= 400) failed.push(`${r.status()} ${r.url()}`);
  });
  page.on('requestfailed', (r) => {
    if (r.failure()?.errorText !== 'net::ERR_ABORTED' || !r.isNavigationRequest()) {
      failed.push(`${r.failure()?.errorText} ${r.url()}`);
    }
  });
  try {
    await page.goto(`${site.base}/${path}.asp`, { waitUntil: 'load', timeout: 15000 });
    await page.waitForLoadState('networkidle', { timeout: 3000 }).catch(() => {});
  } finally {
    page.removeAllListeners('response');
    page.removeAllListeners('requestfailed');
    await page.close();
  }
  return failed.map((f) => `${role} ${path}: ${f}`);
}

test('the home page asks for nothing the site does not answer', async () => {
  assert.deepEqual(await failedRequests('visitor', 'index'), []);
  assert.deepEqual(await failedRequests('member', 'index'), []);
});

// Pages that end the session, change the database file, or send the
// browser to the advertiser's own address.
const leftOut = /^(admin\/out|userout|admin\/admin_Compressdata|admin\/admin_backupdata|admin\/admin_Redata|ads\/openad)$/i;

// Tabs open at once: each page waits a moment for its network to go quiet,
// and one at a time that would be minutes of waiting.
const tabsAtOnce = 6;

test('no registered page asks for anything the site does not answer', async () => {
  const visits = [];
  for (const path of registeredPages().filter((p) => !leftOut.test(p))) {
    for (const role of /^(admin|ads)\//.test(path) ? ['admin'] : ['visitor', 'member']) visits.push([role, path]);
  }
  const failed = [];
  let next = 0;
  await Promise.all(
    Array.from({ length: tabsAtOnce }, async () => {
      while (next < visits.length) {
        const [role, path] = visits[next++];
        failed.push(...(await failedRequests(role, path)));
      }
    }),
  );
  assert.ok(visits.length > 250, `only ${visits.length} pages visited`);
  assert.deepEqual(failed.sort(), []);
});
