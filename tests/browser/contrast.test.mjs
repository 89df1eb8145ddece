// Every text of 12 px or more reads at 4.5:1 or better against the pixels
// drawn under it: first the pages whose small coloured text and light
// headings were faint (list heads, member labels, prices, the guestbook,
// the administration's pagers and headings, the green bands' headings, the
// movable ad box), each with rows that make the text appear; then every
// page the program registers, as the visitor, the member or the
// administrator who opens it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, launchBrowser, visitor, loginMember, loginAdmin, registeredPages } from './harness.mjs';
import { contrastOf } from './contrast.mjs';

let site;
let browser;
const as = {};
let member;

// Notices of every type with prices, days and pins, replies, answered and
// open guestbook entries, payment confirmations, announcements, favourites,
// directory sites, the member's shop and an advertisement of every kind.
function seedRows(name) {
  const now = "strftime('%Y-%m-%d %H:%M:%S','now','localtime')";
  const later = "strftime('%Y-%m-%d %H:%M:%S','now','localtime','+7 days')";
  const notices = [];
  for (let i = 1; i <= 30; i++) {
    const type = (i % 9) + 1; // notice 1 is of type 2, 求购
    const pinned = i % 5 === 0 ? 3 : 0;
    const recommended = i % 4 === 0 ? 'tui' : i % 6 === 0 ? 'ttui' : '';
    notices.push(
      'INSERT INTO xinxi (username,class1,class2,biaoti,leixing,jiage,sheng,shi,dizhi,qq,memo,name,email,dianhua,' +
        `b,yz,fbsj,dqsj,ip,tj,hfcs) VALUES ('${name}',1,1,'测试信息${i}',${type},${i * 100},'19','245','澄岭路${i}号',` +
        `'12345','说明文字${i}','联系人','a@example.com','13800000000',${pinned},${i === 30 ? 0 : 1},${now},${later},` +
        `'127.0.0.1','${recommended}',${i <= 2 ? 2 : 0});`,
    );
  }
  site.sql(
    notices.join('\n') +
      `INSERT INTO hf (xxid,username,neirong) VALUES ('1','${name}','第一条回复的内容'),('1','${name}','第二条回复'),` +
      `('2','${name}','另一条回复');` +
      'INSERT INTO gbook (username,lx,gbook1,fbsj,hf,gbook2,hfsj) VALUES ' +
      `('${name}',0,'请问怎么发布信息？',${now},1,'在会员中心点发布信息。',${now}),` +
      `('',1,'投诉一条信息',${now},1,'已经处理。',${now}),('',0,'还没有回答的问题',${now},0,NULL,NULL);` +
      'INSERT INTO dingdan (username,zffs,ddhm,cash,data,admincl) VALUES ' +
      `('${name}',1,'A0001','100',${now},0),('${name}',3,'A0002','50',${now},1);` +
      'INSERT INTO gonggao (biaoti,neirong,te,data,leixing) VALUES ' +
      `('红色公告','公告内容',1,${now},0),('普通公告','公告内容',0,${now},0),('行业新闻','新闻内容',1,${now},1);` +
      `INSERT INTO shoucang (username,scid) VALUES ('${name}','1'),('${name}','2');` +
      "INSERT INTO detail (title,url,classid,memo,verity) VALUES ('示例网站','http://127.0.0.1/',101,'说明',1)," +
      "('待审网站','http://127.0.0.1/',101,'说明',0);" +
      "INSERT INTO feilei (classname,topclass,level,verity) VALUES ('待审类别',101,2,0);" +
      `UPDATE [user] SET sdname='测试店铺', sdjj='店铺简介', vip=1, hb=500 WHERE username='${name}';` +
      adsOfEveryKind(),
  );
}

// The home page's ten right-hand slots, one advertisement of each kind:
// pictures in the slot, floating, fading and in couplets, the movable box
// with its markup, and the three that open a window. Small, so that the
// boxes drawn over the page leave most of it to be measured.
function adsOfEveryKind() {
  const sources = { 6: 'help.asp', 7: '<b>可移动对话框广告</b>', 8: 'help.asp', 9: 'help.asp' };
  const rows = [];
  for (let kind = 1; kind <= 10; kind++) {
    const source = sources[kind] ?? 'images/new.gif';
    rows.push(
      `UPDATE ad SET ADType=${kind}, ADSrc='${source}', ADWidth=${kind === 7 ? 200 : 60}, ` +
        `ADHeight=${kind === 7 ? 80 : 30}, ADStopDate='2099-01-01 00:00:00' ` +
        `WHERE ADID='i11037${String(kind).padStart(2, '0')}';`,
    );
  }
  return rows.join('');
}

let ordinaryMember;

before(async () => {
  site = await startSite();
  browser = await launchBrowser();
  as.visitor = await visitor(browser);
  as.member = await visitor(browser);
  member = await loginMember(as.member, site);
  seedRows(member);
  // A member without a shop or the VIP flag, for the administration's view.
  const other = await visitor(browser);
  const name = await loginMember(other, site);
  await other.close();
  ordinaryMember = site.sql(`SELECT id FROM [user] WHERE username='${name}'`).trim();
  as.admin = await visitor(browser);
  await loginAdmin(as.admin, site);
});
after(async () => {
  await browser?.close();
  await site?.stop();
});

function url(path) {
  const [page, query] = path.split('?');
  return `${site.base}/${page}.asp${query ? `?${query}` : ''}`;
}

// Opens each [role, path], a few at a time (each worker keeps one tab per
// role), and gives what it measured.
async function measure(visits) {
  const results = [];
  let next = 0;
  async function worker() {
    const tabs = {};
    while (next < visits.length) {
      const [role, path] = visits[next++];
      if (!tabs[role] || tabs[role].isClosed()) {
        tabs[role] = await as[role].newPage();
        tabs[role].on('dialog', (d) => d.dismiss().catch(() => {}));
      }
      const page = tabs[role];
      await page.goto(url(path), { waitUntil: 'load', timeout: 15000 });
      // A page that sends the browser on (a script's location change) is
      // measured where it lands.
      for (let attempt = 1; ; attempt++) {
        try {
          const text = await page.evaluate(() => document.body?.innerText ?? '');
          results.push({ role, path, text, ...(await contrastOf(page)) });
          break;
        } catch (e) {
          if (attempt === 3 || !/context was destroyed|navigat/i.test(String(e))) throw e;
          await page.waitForLoadState('load');
        }
      }
    }
    for (const page of Object.values(tabs)) if (!page.isClosed()) await page.close();
  }
  await Promise.all(Array.from({ length: 4 }, worker));
  return results;
}

const lines = (results) =>
  results.flatMap((r) => r.low.map((f) => `${r.role} ${r.path}: "${f.text}" ${f.color} on ${f.background} ${f.ratio}:1`));

test('the faint texts and light headings read at 4.5:1', async () => {
  const visits = [
    // Lists with red column heads, their pagers and type tags.
    ['visitor', 'info?class1=1&dick=1'],
    ['visitor', 'search?leixing=2'],
    ['visitor', 'dusearch?sheng=19&shi=245'],
    ['visitor', 'hylist'],
    ['visitor', 'index'],
    ['member', 'user_sc'],
    ['member', 'user_xxgl'],
    // Member section labels.
    ['member', 'user'],
    ['member', 'user_qr'],
    ['member', 'djzh'],
    ['member', 'gmhb'],
    // A 求购 notice with its price, days and replies.
    ['visitor', 'xinfo?dick=1'],
    ['member', 'xinfo?dick=1'],
    // 免费注册 beside the login form.
    ['visitor', 'login'],
    ['visitor', 'addxinxi'],
    // The guestbook's names and answers.
    ['visitor', 'gbook'],
    ['member', 'gbook'],
    // The administration's pagers, guestbook, notes page and headings.
    ['admin', 'admin/xinxi'],
    ['admin', 'admin/userlist'],
    ['admin', 'admin/gbook'],
    ['admin', 'admin/right'],
    ['visitor', 'admin/login'],
    ['admin', 'admin/fenleiedit?id=1'],
    ['admin', 'admin/diquedit?id=19'],
    ['admin', 'admin/fenlei_2?id=1'],
    ['admin', 'admin/diqu_2?id=19'],
    ['admin', 'admin/left'],
    ['admin', 'admin/xinxi_tj?id=1'],
    // Headings on the directory's and the announcement window's green
    // band, add's notes, the movable ad box on the home page, an ordinary
    // member's state.
    ['visitor', 'sc?classid=101'],
    ['visitor', 'add'],
    ['visitor', 'index_www'],
    ['visitor', 'gonggao?id=1'],
    ['visitor', 'gonggao?id=3'],
    ['admin', `admin/user_editdp?id=${ordinaryMember}`],
  ];
  const results = await measure(visits);
  const text = (path) => results.find((r) => r.path === path).text;
  assert.match(text('index'), /关闭>>>/);
  assert.match(text('index'), /可移动对话框广告/);
  assert.match(text('add'), /填写贵站相关资料/);
  assert.match(text('gonggao?id=1'), /红色公告/);
  assert.match(text('gonggao?id=3'), /行业新闻/);
  assert.match(text(`admin/user_editdp?id=${ordinaryMember}`), /当前状态：普通会员/);
  // The rows are on the pages, so their texts were measured.
  assert.match(text('xinfo?dick=1'), /求购/);
  assert.match(text('gbook'), /在会员中心点发布信息/);
  assert.match(text('admin/xinxi'), /下一页/);
  assert.match(text('login'), /免费注册/);
  assert.match(text('admin/fenleiedit?id=1'), /大类修改/);
  assert.match(text('admin/xinxi_tj?id=1'), /信息推荐：/);
  for (const r of results) assert.ok(r.checked > 0, `${r.path}: no text measured`);
  assert.deepEqual(lines(results), []);
});

// Pages that end the session, change the database file or only redirect.
const leftOut = /^(admin\/out|userout|admin\/admin_Compressdata|admin\/admin_backupdata|admin\/admin_Redata|ads\/openad)$/i;

test('every registered page reads at 4.5:1', async () => {
  const visits = [];
  for (const path of registeredPages().filter((p) => !leftOut.test(p))) {
    if (/^(admin|ads)\//.test(path)) visits.push(['admin', path]);
    else visits.push(['visitor', path], ['member', path]);
  }
  // Pages that show rows only when told which.
  visits.push(
    ['visitor', 'info?class2=1&dick=2'],
    ['visitor', 'search1?key=测试&class1=1'],
    ['visitor', 'gonggao?id=1'],
    ['visitor', `sdindex?username=${member}`],
    ['visitor', `sdxx?username=${member}`],
    ['visitor', `sdlx?username=${member}`],
    ['visitor', `sdspzs?username=${member}`],
    ['visitor', 'sd_mail?id=1'],
    ['visitor', 'sc?classid=101'],
    ['member', 'edit_xinxi?id=1'],
    ['member', 'edit_xinxi_a?id=1'],
    ['member', 'xinxi_hf?id=1'],
    ['member', 'xinxi_mail?id=1'],
    ['admin', 'admin/xinxi_edit?id=1'],
    ['admin', 'admin/xinxi_hf?id=1'],
    ['admin', 'admin/xinxi_mail?id=1'],
    ['admin', 'admin/gbookhf?id=1'],
    ['admin', 'admin/admin_dd?dick=1'],
    ['admin', 'admin/user_gl?id=1'],
    ['admin', 'admin/user_editdp?id=1'],
    ['admin', 'admin/editgonggao?id=1'],
    ['admin', 'admin/admintitle?id=1'],
    ['admin', 'ads/edit?id=1'],
  );
  // The form handlers last: one opened without its form may end the login.
  const handler = ([, path]) => /chk|^loginchk$/i.test(path);
  const results = [...(await measure(visits.filter((v) => !handler(v)))), ...(await measure(visits.filter(handler)))];
  assert.ok(results.length > 250, `only ${results.length} pages measured`);
  // The member was still logged in on the member's pages.
  assert.ok(results.find((r) => r.role === 'member' && r.path === 'user').text.includes(member));
  assert.deepEqual(lines(results), []);
});
