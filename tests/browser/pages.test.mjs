// Pages as a person meets them in the browser: a shop's tabs that stay in
// place, popup ads that each keep a window, the administration's edit form,
// deletes that ask first, the new-notice answer, the favourite popup for a
// visitor, the guestbook's hint for a member, pages opened on their own,
// the announcement editors saved unchanged, the folding panels of the lists
// and the registration window's steps.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, launchBrowser, visitor, loginMember, loginAdmin, postForm } from './harness.mjs';

let site;
let browser;
let admin;
before(async () => {
  // Its tests register more members from 127.0.0.1 than an hour's bound.
  site = await startSite({ RegistrationsPerAddressHour: 0 });
  browser = await launchBrowser();
  admin = await person();
  await loginAdmin(admin, site);
});
after(async () => {
  await browser?.close();
  await site?.stop();
});

// A browser context whose waits for what is not there fail within 5 s
// rather than the default 30 s.
async function person() {
  const context = await visitor(browser);
  context.setDefaultTimeout(5000);
  return context;
}

const quote = (text) => `'${String(text).replace(/'/g, "''")}'`;
const count = (sql) => Number(site.sql(sql).trim());

function notice(username, title, yz) {
  return Number(
    site
      .sql(
        'INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, dianhua, ' +
          `fbsj, dqsj, yz) VALUES (${quote(username)}, 1, 1, ${quote(title)}, 1, 100, '19', '245', '九成新', '张三', ` +
          "'z@a.com', '138', datetime('now', 'localtime'), '2099-01-01 00:00:00', " +
          `${yz}); SELECT last_insert_rowid();`,
      )
      .trim(),
  );
}

// A notice posted the way the posting form sends it (the display code is
// the form's own pair of fields).
async function postNotice(context, title, approvalProp) {
  return postForm(context, site, '/addxinxichk.asp', {
    class1: '1', class2: '1', biaoti: title, leixing: '1', jiage: '10', sheng: '19', shi: '245',
    dizhi: '澄岭路1号', qq: '12345', memo: '九成新', name: '张三', email: 'z@a.com', dianhua: '138',
    a: '', b: '0', c: '0', d: approvalProp ? '1' : '0', days: '30', yzm: '1234', yzm1: '1234',
  });
}

test("a shop's four tabs put the shop in the same place", async () => {
  const guest = await person();
  const owner = await loginMember(guest, site);
  site.sql(`UPDATE [user] SET sdname = '小店' WHERE username = ${quote(owner)}`);
  const page = await guest.newPage();
  const places = {};
  for (const tab of ['sdindex', 'sdspzs', 'sdxx', 'sdlx']) {
    await page.goto(`${site.base}/${tab}.asp?username=${owner}`);
    const banner = await page.locator('img[name="111_r1_c1"]').boundingBox();
    const slot = await page.locator('td[background="sdpic/111_r7_c5.jpg"]').boundingBox();
    places[tab] = [Math.round(banner.x), Math.round(slot.x)];
  }
  for (const tab of ['sdspzs', 'sdxx', 'sdlx']) assert.deepEqual(places[tab], places.sdindex, JSON.stringify(places));
  // Centred in the 1280 px window, as the shop's front is.
  assert.ok(Math.abs(places.sdindex[0] - (1280 - 779) / 2) <= 1, JSON.stringify(places));
  await guest.close();
});

test('two popup ads on one page each open a window of their own', async () => {
  const home = await person();
  const probe = await home.newPage();
  await probe.goto(`${site.base}/index.asp`);
  const slots = await probe.$$eval('script[src*="ads/ad.asp?adid="]', (all) =>
    all.map((s) => new URL(s.src).searchParams.get('adid')),
  );
  await probe.close();
  assert.ok(slots.length >= 2, `the home page has ${slots.length} ad slots`);
  const [first, second] = slots;
  const set = (adid, kind, path) =>
    site.sql(
      `UPDATE ad SET ADType = ${kind}, ADSrc = ${quote(`${site.base}${path}`)}, ADWidth = 300, ADHeight = 200, ` +
        `ADStopViews = 0, ADStopHits = 0, ADStopDate = '2099-01-01 00:00:00' WHERE ADID = ${quote(adid)}`,
    );
  site.sql(`CREATE TABLE ad_kept AS SELECT * FROM ad WHERE ADID IN (${quote(first)}, ${quote(second)})`);
  set(first, 6, '/help.asp');
  set(second, 9, '/gbook.asp');
  try {
    const windows = [];
    home.on('page', (p) => windows.push(p));
    const page = await home.newPage();
    await page.goto(`${site.base}/index.asp`);
    const end = Date.now() + 5000;
    while (windows.length < 3 && Date.now() < end) await new Promise((r) => setTimeout(r, 100));
    await new Promise((r) => setTimeout(r, 500));
    const popups = windows.filter((p) => p !== page);
    const names = await Promise.all(popups.map((p) => p.evaluate(() => window.name)));
    assert.equal(popups.length, 2, `popups: ${names.join(', ')}`);
    assert.notEqual(names[0], names[1]);
    for (const p of popups) await p.waitForLoadState();
    const addresses = popups.map((p) => new URL(p.url()).pathname).sort();
    assert.deepEqual(addresses, ['/gbook.asp', '/help.asp']);
  } finally {
    site.sql(
      'UPDATE ad SET (ADType, ADSrc, ADWidth, ADHeight, ADStopViews, ADStopHits, ADStopDate) = ' +
        '(SELECT ADType, ADSrc, ADWidth, ADHeight, ADStopViews, ADStopHits, ADStopDate FROM ad_kept k ' +
        'WHERE k.ADID = ad.ADID) WHERE ADID IN (SELECT ADID FROM ad_kept); DROP TABLE ad_kept;',
    );
    await home.close();
  }
});

test("the directory's site editor looks like the administration's other forms", async () => {
  site.sql("INSERT INTO detail (id, title, url, classid, verity) VALUES (501, '旧站', 'http://a.cn/', 0, 1)");
  const page = await admin.newPage();
  // The heading text as drawn: its size, weight and colour, and the ground
  // of the nearest box behind it.
  const heading = (text) =>
    page.getByText(text, { exact: true }).and(page.locator(':not(input)')).evaluate((element) => {
      const style = getComputedStyle(element);
      let box = element;
      while (box && getComputedStyle(box).backgroundColor === 'rgba(0, 0, 0, 0)') box = box.parentElement;
      return {
        size: style.fontSize,
        weight: style.fontWeight,
        colour: style.color,
        ground: box ? getComputedStyle(box).backgroundColor : 'none',
      };
    });
  await page.goto(`${site.base}/admin/detail.asp`);
  const sibling = await heading('添加新网站');
  await page.goto(`${site.base}/admin/wz_edit.asp?id=501`);
  assert.deepEqual(await heading('网站信息修改'), sibling);
  const button = page.locator('input[type="submit"]');
  assert.equal(await button.count(), 1);
  assert.equal(await button.inputValue(), '提交');
  // The form's fields stand on the same white box the sibling forms use.
  const box = await page
    .locator('input[name="title"]')
    .evaluate((input) => getComputedStyle(input.closest('table').closest('td')).backgroundColor);
  assert.equal(box, 'rgb(255, 255, 255)');
  await page.close();
});

test("every one-click delete of the administration asks first, and 'cancel' deletes nothing", async () => {
  const owner = 'deleted1x';
  site.sql(
    `INSERT INTO [user] (username, password) VALUES (${quote(owner)}, 'x');` +
      `INSERT INTO dingdan (id, username, zffs, ddhm, cash, data, admincl) VALUES (601, ${quote(owner)}, 1, 'W-1', '100', '2024-01-02 03:04:05', 0);` +
      `INSERT INTO gbook (id, username, lx, gbook1, fbsj, hf) VALUES (602, ${quote(owner)}, 0, '在吗', '2024-03-05 09:07:02', 0);` +
      "INSERT INTO SqlIn (id, Sqlin_IP, SqlIn_Web, SqlIn_FS, SqlIn_CS, SqlIn_SJ) VALUES (603, '1.2.3.4', '/x', 'GET', 'id', '1 and 1');" +
      "INSERT INTO detail (id, title, url, classid, verity) VALUES (604, '待审站', 'http://b.cn/', 0, 0);" +
      "INSERT INTO detail (id, title, url, classid, verity) VALUES (605, '已审站', 'http://c.cn/', 0, 1);",
  );
  const id = notice(owner, '要删除的信息', 1);
  site.sql(`INSERT INTO hf (xxid, username, neirong) VALUES ('${id}', 'li', '在吗')`);
  const cases = [
    ['/admin/xinxi.asp', `a[href="xinxi_del.asp?selectedid=${id}"]`, `SELECT COUNT(*) FROM xinxi WHERE id = ${id}`],
    ['/admin/xinxi.asp', `a[href="xinxi_hfdel.asp?selectedid=${id}"]`, `SELECT COUNT(*) FROM hf WHERE xxid = '${id}'`],
    ['/admin/userlist.asp', `a[href="user_del.asp?selectedid=${owner}"]`, `SELECT COUNT(*) FROM [user] WHERE username = '${owner}'`],
    ['/admin/admin_dd.asp', 'a[href="dd_del.asp?selectedid=601"]', 'SELECT COUNT(*) FROM dingdan WHERE id = 601'],
    ['/admin/gbook.asp', 'a[onclick*="gbookdel.asp?id=602"]', 'SELECT COUNT(*) FROM gbook WHERE id = 602'],
    ['/admin/sqladmin.asp', 'a[href$="action=del&id=603"]', 'SELECT COUNT(*) FROM SqlIn WHERE id = 603'],
    ['/admin/wz_verity.asp', 'a[href$="delete=604"]', 'SELECT COUNT(*) FROM detail WHERE id = 604'],
    ['/admin/detail.asp', 'a[href$="delete=605"]', 'SELECT COUNT(*) FROM detail WHERE id = 605'],
    ['/admin/admin_add.asp', 'a[href="?dick=del&id=1"]', 'SELECT COUNT(*) FROM admin'],
    ['/admin/fenlei.asp', 'a[href^="fenlei.asp?id="][href$="&dick=del"]', 'SELECT COUNT(*) FROM class1'],
    ['/admin/fenlei.asp', 'a[href^="fenlei_2editdel.asp?id="]', 'SELECT COUNT(*) FROM class2'],
    ['/admin/diqu.asp', 'a[href^="diqu.asp?id="][href$="&dick=del"]', 'SELECT COUNT(*) FROM sheng'],
    ['/admin/diqu.asp', 'a[href^="diqu_2editdel.asp?id="]', 'SELECT COUNT(*) FROM shi'],
  ];
  const page = await admin.newPage();
  const asked = [];
  let answer = 'dismiss';
  page.on('dialog', (dialog) => {
    asked.push(`${dialog.type()}: ${dialog.message()}`);
    dialog[answer]();
  });
  for (const [path, link, rows] of cases) {
    const before = count(rows);
    assert.ok(before > 0, `${rows} finds no row`);
    await page.goto(`${site.base}${path}`);
    asked.length = 0;
    // The click a person gives the link (some stand in a row the page
    // folds away until its panel is opened).
    await page.locator(link).first().evaluate((a) => a.click());
    await page.waitForTimeout(150);
    assert.deepEqual(asked, ['confirm: 确定要删除吗？'], `${path} ${link}`);
    assert.equal(new URL(page.url()).pathname, path, `${path} ${link} went on`);
    assert.equal(count(rows), before, `${path} ${link} deleted without the answer`);
  }
  // Answered "OK", the delete goes on as it always did.
  answer = 'accept';
  await page.goto(`${site.base}/admin/xinxi.asp`);
  await Promise.all([page.waitForNavigation(), page.locator(cases[0][1]).evaluate((a) => a.click())]);
  assert.equal(count(cases[0][2]), 0);
  await page.close();
});

test('a new notice that waits for approval is said to wait, and leads to where its owner sees it', async () => {
  const member = await person();
  await loginMember(member, site);
  const waiting = await postNotice(member, '等审核的旧书', false);
  const text = await waiting.textContent('body');
  assert.match(text, /恭喜你，信息发布成功！请等待管理员审核。/);
  const link = waiting.locator('a', { hasText: '到信息管理中查看' });
  await Promise.all([waiting.waitForNavigation(), link.click()]);
  assert.equal(new URL(waiting.url()).pathname, '/user_xxgl.asp');
  assert.match(await waiting.textContent('body'), /等审核的旧书/);

  // Posted with the approval prop, it is approved at once: the answer is as it was.
  const other = await person();
  const name = await loginMember(other, site);
  site.sql(`UPDATE [user] SET d = 1 WHERE username = ${quote(name)}`);
  const approved = await postNotice(other, '马上通过的旧书', true);
  const said = await approved.textContent('body');
  assert.match(said, /恭喜你，信息发布成功！\.\.\./);
  assert.doesNotMatch(said, /等待管理员审核/);
  assert.equal(count(`SELECT yz FROM xinxi WHERE biaoti = '马上通过的旧书'`), 1);
  await member.close();
  await other.close();
});

test('the favourite popup offers a visitor the login as the reply and mail popups do', async () => {
  const id = notice('poster1x', '收藏的旧书', 1);
  const guest = await person();
  const page = await guest.newPage();
  await page.goto(`${site.base}/xinfo.asp?dick=${id}`);
  const offers = {};
  for (const button of ['发表回复信息', '发邮件给用户', '加入到收藏夹']) {
    const [popup] = await Promise.all([page.waitForEvent('popup'), page.locator(`input[value="${button}"]`).click()]);
    await popup.waitForLoadState();
    const line = popup.locator('li');
    const login = popup.locator('a', { hasText: '请先登陆' });
    offers[button] = {
      text: (await line.textContent()).trim(),
      size: await line.evaluate((li) => getComputedStyle(li).fontSize),
      login: (await login.count()) === 1 ? await login.getAttribute('href') : null,
    };
    await popup.close();
  }
  assert.deepEqual(offers['加入到收藏夹'], { text: '你还没有登陆！请先登陆', size: '12px', login: 'login.asp' });
  assert.deepEqual(offers['加入到收藏夹'], offers['发表回复信息']);
  assert.deepEqual(offers['加入到收藏夹'], offers['发邮件给用户']);
  await guest.close();
});

test('a member finds the same hint in the guestbook as a visitor', async () => {
  const guest = await person();
  const page = await guest.newPage();
  await page.goto(`${site.base}/gbook.asp`);
  const hint = await page.locator('textarea[name="memo"]').getAttribute('placeholder');
  assert.equal(hint, '有什么问题可以直接在此发布留言信息！');
  const member = await person();
  await loginMember(member, site);
  const own = await member.newPage();
  await own.goto(`${site.base}/gbook.asp`);
  const area = own.locator('textarea[name="memo"]');
  assert.equal(await area.getAttribute('placeholder'), hint);
  assert.equal(await area.inputValue(), '');
  await guest.close();
  await member.close();
});

test('pages opened on their own say what they need or show themselves whole', async () => {
  // The newest-notices script page, typed into the address bar.
  const page = await admin.newPage();
  await page.goto(`${site.base}/admin/indexjs.asp`);
  assert.match(await page.textContent('body'), /请求不是来自本站的管理页面，操作没有完成！请从管理菜单的“调用最新信息”打开本页/);
  await Promise.all([page.waitForNavigation(), page.locator('a', { hasText: '生成JS调用文件' }).click()]);
  assert.match(await page.textContent('body'), /JS调用文件生成成功!/);
  await page.close();

  // The directory's main column, kept as a bookmark.
  const guest = await person();
  const right = await guest.newPage();
  await right.goto(`${site.base}/right.asp`);
  const text = await right.textContent('body');
  assert.match(text, /分类导航/);
  assert.match(text, /实用酷站/);
  assert.ok((await right.locator('a[href^="sc.asp?classid="]').count()) > 10);
  await guest.close();
  assert.deepEqual(admin.errors, []);
});

test('an announcement or news item saved unchanged in its editor keeps its title byte for byte', async () => {
  const title = '五一 放假  A&amp;B "通知" \'单\' <安排>';
  const hex = (id) => site.sql(`SELECT hex(biaoti) FROM gonggao WHERE id = ${id}`).trim();
  const page = await admin.newPage();
  page.on('dialog', (dialog) => dialog.accept());
  for (const [leixing, editor, list] of [[0, 'editgonggao', 'listgonggao'], [1, 'editnews', 'listnews']]) {
    const id = Number(
      site
        .sql(
          `INSERT INTO gonggao (biaoti, neirong, te, data, leixing) VALUES (${quote(title)}, '正文', 0, ` +
            `datetime('now', 'localtime'), ${leixing}); SELECT last_insert_rowid();`,
        )
        .trim(),
    );
    const stored = hex(id);
    assert.equal(stored, Buffer.from(title, 'utf8').toString('hex').toUpperCase());
    await page.goto(`${site.base}/admin/${editor}.asp?id=${id}`);
    const shown = await page.locator('input[name="biaoti"]').inputValue();
    await Promise.all([page.waitForURL(`**/admin/${list}.asp`), page.locator('input[value="确认修改"]').click()]);
    assert.equal(hex(id), stored, `${editor}: ${site.sql(`SELECT biaoti FROM gonggao WHERE id = ${id}`)}`);
    assert.equal(shown, title);
    assert.ok((await page.textContent('body')).includes(title), `${list} shows the title as stored`);
  }
  await page.close();
  assert.deepEqual(admin.errors, []);
});

// The row a toggle shows, as laid out: its display, its first cell's width
// against its table's, and the lines each inner cell's text takes.
async function openPanel(page, toggle) {
  await page.locator(toggle).first().click();
  const id = await page.locator(toggle).first().getAttribute('id');
  const row = page.locator(`#${id.replace('followImg', 'follow')}`);
  await row.waitFor({ state: 'visible' });
  return row.evaluate((row) => {
    const cell = row.cells[0];
    const actions = [...cell.querySelectorAll('td')].map((td) => {
      const range = document.createRange();
      range.selectNodeContents(td);
      const lines = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
      return { text: td.textContent.trim(), lines: lines.size };
    });
    return {
      display: getComputedStyle(row).display,
      spansTable: Math.abs(cell.getBoundingClientRect().width - row.closest('table').getBoundingClientRect().width) <= 4,
      actions,
    };
  });
}

test("a member's notice panel opens as a full row with each action on one line", async () => {
  const member = await person();
  const name = await loginMember(member, site);
  notice(name, '面板里的旧书', 0);
  const page = await member.newPage();
  await page.goto(`${site.base}/user_xxgl.asp`);
  const panel = await openPanel(page, 'span[id^="followImg"]');
  assert.equal(panel.display, 'table-row');
  assert.ok(panel.spansTable, JSON.stringify(panel));
  assert.deepEqual(
    panel.actions,
    ['删除', '修改', '标题变色', '信息置顶', '内容贴图', '使用验证道具'].map((text) => ({ text, lines: 1 })),
  );
  // A second click folds it away again.
  await page.locator('span[id^="followImg"]').first().click();
  assert.equal(await page.locator('tr[id^="follow"]').first().isVisible(), false);
  await member.close();
  assert.deepEqual(member.errors, []);
});

test("the administration's folding rows open across their tables", async () => {
  notice('panel1x', '管理面板的旧书', 1);
  site.sql(
    "INSERT INTO [user] (username, password) VALUES ('panel2x', 'x');" +
      "INSERT INTO gbook (id, username, lx, gbook1, fbsj, hf, gbook2, hfsj) VALUES (701, '', 0, '有回复吗', " +
      "'2024-03-05 09:07:02', 1, '已回复', '2024-03-06 09:07:02');",
  );
  const page = await admin.newPage();
  const paths = ['/admin/xinxi.asp', '/admin/fenlei.asp', '/admin/diqu.asp', '/admin/userlist.asp', '/admin/gbook.asp'];
  const opened = {};
  for (const path of paths) {
    await page.goto(`${site.base}${path}`);
    const panel = await openPanel(page, 'span[id^="followImg"]');
    opened[path] = [panel.display, panel.spansTable];
  }
  assert.deepEqual(opened, Object.fromEntries(paths.map((path) => [path, ['table-row', true]])));
  await page.close();
  assert.deepEqual(admin.errors, []);
});

test("the registration window opened by '免费注册' shows each step's button without scrolling", async () => {
  // The lowest point of the step's button, and the window's height.
  const reach = (page, button) =>
    page.locator(`input[value="${button}"]`).evaluate((input) => ({
      bottom: input.getBoundingClientRect().bottom,
      window: window.innerHeight,
    }));
  const guest = await person();
  const home = await guest.newPage();
  await home.goto(`${site.base}/index.asp`);
  const [popup] = await Promise.all([home.waitForEvent('popup'), home.locator('input[value="免费注册"]').first().click()]);
  await popup.waitForLoadState();
  const first = await reach(popup, '下一步');
  assert.ok(first.bottom <= first.window, `step 1: ${JSON.stringify(first)}`);

  await popup.fill('input[name="username"]', 'window1x');
  await popup.fill('input[name="password"]', 'window-pass');
  await popup.fill('input[name="password1"]', 'window-pass');
  await Promise.all([popup.waitForNavigation(), popup.locator('input[value="下一步"]').click()]);
  assert.equal(await popup.locator('input[name="idcard"]').count(), 1);
  const second = await reach(popup, '下一步');
  assert.ok(second.bottom <= second.window, `step 2: ${JSON.stringify(second)}`);

  for (const [name, value] of [['name', '窗口'], ['idcard', '110101199001011234'], ['dianhua', '13800000000'],
    ['youbian', '100000'], ['email', 'window1x@example.com'], ['qq', '12345'], ['dizhi', '北京市']]) {
    await popup.fill(`input[name="${name}"]`, value);
  }
  await Promise.all([popup.waitForNavigation(), popup.locator('input[value="下一步"]').click()]);
  const done = await reach(popup, '点击登陆');
  assert.ok(done.bottom <= done.window, `the last step: ${JSON.stringify(done)}`);
  await popup.close();

  // Every other login box opens the same window.
  const owner = 'window2x';
  site.sql(`INSERT INTO [user] (username, password, sdname) VALUES (${quote(owner)}, 'x', '注册窗口店')`);
  for (const path of ['/gg.asp', `/sdindex.asp?username=${owner}`]) {
    const page = await guest.newPage();
    await page.goto(`${site.base}${path}`);
    const [other] = await Promise.all([page.waitForEvent('popup'), page.locator('input[value="免费注册"]').first().click()]);
    await other.waitForLoadState();
    assert.equal(await other.evaluate(() => window.innerHeight), second.window, path);
    await other.close();
    await page.close();
  }
  await guest.close();
  assert.deepEqual(guest.errors, []);
});

test('the picture showcase asked for alone leads to the home page and logs nothing', async () => {
  const before = site.log();
  const guest = await person();
  const page = await guest.newPage();
  await page.goto(`${site.base}/tui.asp`);
  assert.equal(new URL(page.url()).pathname, '/index.asp');
  assert.equal(await page.locator('td[height="139"]').count(), 1);
  assert.match(await page.textContent('body'), /All Rights Reserved/);
  assert.equal(site.log(), before);
  await guest.close();
  assert.deepEqual(guest.errors, []);
});
