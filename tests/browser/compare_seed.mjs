// The rows every page of the comparison has something to show from: two
// members (one with a shop and VIP), notices approved and waiting, with
// colour, pin, picture and recommendation, replies, a favourite, guestbook
// entries answered and not, announcements and news, directory sites and a
// proposed category, an advertisement of every kind, payment confirmations
// and a request-guard record. Made through the site's own pages where a
// member or an administrator would make them, the rest with sqlite3 while
// the server is stopped.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { repo, copySiteRoot } from './harness.mjs';
import { Jar, send, formBody, multipartBody, decodeGbk, startServer, databaseOf } from './compare_lib.mjs';

export const adminPassword = 'Compare-Admin-1';
export const memberPassword = 'member-pass-1';
export const members = { shop: 'alice1', plain: 'bobby2' };

// The settings of every root: bounds that would refuse the seeding's and
// the comparison's own quick writes are lifted; mail goes to a port where
// nothing listens, so every mail fails at once the same way.
export const settings = {
  FirstAdminPassword: adminPassword,
  RegistrationsPerAddressHour: 0,
  GuestbookSeconds: 0,
  DirectorySeconds: 0,
  ReplySeconds: 0,
  NoticeEditsPerMemberMinute: 0,
  LogLinesPerAddressMinute: 0,
  MailPort: 9,
};

export function sql(folder, statement) {
  return execFileSync('sqlite3', [databaseOf(folder), statement], { encoding: 'utf8' });
}

function must(answer, what, test) {
  const text = decodeGbk(answer.body);
  if (!test(text, answer)) throw new Error(`seeding: ${what} failed (${answer.status}): ${text.slice(0, 400)}`);
  return text;
}

async function post(server, jar, path, fields) {
  return send(server, jar, { method: 'POST', path, body: formBody(fields) });
}

async function register(server, name) {
  const answer = await post(server, new Jar(), '/regchk_2.asp', {
    username: name,
    password: memberPassword,
    password2: memberPassword,
    name: name === members.shop ? '王小丽' : '李大为',
    idcard: '110101199001011234',
    Sex: name === members.shop ? '0' : '1',
    dianhua: '13800000000',
    youbian: '100000',
    email: `${name}@example.com`,
    qq: '12345',
    dizhi: '澄岭市中山路1号',
  });
  must(answer, `registering ${name}`, () => answer.status < 400);
}

export async function loginMember(server, jar, name) {
  const answer = await post(server, jar, '/loginchk.asp', { username: name, password: memberPassword });
  if (!jar.cookies.has('dick')) throw new Error(`${name} did not log in on ${server.label}: ${decodeGbk(answer.body).slice(0, 300)}`);
  return answer;
}

export async function loginAdmin(server, jar) {
  const answer = await post(server, jar, '/admin/loginchk.asp', { username: 'admin', password: adminPassword });
  if (!jar.cookies.has('ershou')) throw new Error(`the administrator did not log in on ${server.label}: ${decodeGbk(answer.body).slice(0, 300)}`);
  return answer;
}

const notice = (over) => ({
  class1: '1',
  class2: '1',
  biaoti: '九成新台式电脑出售',
  leixing: '1',
  jiage: '1200',
  sheng: '19',
  shi: '245',
  dizhi: '中山路1号',
  qq: '12345',
  memo: '九成新，配置：双核，4G内存。\r\n当面交易，可以看货。',
  name: '王小丽',
  email: 'alice1@example.com',
  dianhua: '13800000001',
  a: '0',
  b: '0',
  c: '0',
  d: '0',
  days: '30',
  yzm: '1234',
  yzm1: '1234',
  ...over,
});

// The root made once: a copy of site/, its settings, the database the new
// program creates, filled. Gives the ids of the rows the requests name.
export async function seedRoot(binary, folder) {
  mkdirSync(folder, { recursive: true });
  copySiteRoot(join(folder, 'site'));
  writeFileSync(join(folder, 'tarvenix.ini'), Object.entries(settings).map(([k, v]) => `${k} = ${v}\n`).join(''));
  const server = await startServer(binary, folder, 'seed');
  try {
    await seedThroughPages(server);
  } finally {
    await server.stop();
  }
  seedThroughSql(folder);
  return readIds(folder);
}

async function seedThroughPages(server) {
  for (const name of Object.values(members)) await register(server, name);
  const alice = new Jar();
  const bob = new Jar();
  const admin = new Jar();
  await loginMember(server, alice, members.shop);
  await loginMember(server, bob, members.plain);
  await loginAdmin(server, admin);

  // Alice's notice with the colour, pin and picture props; Bob's plain one.
  let answer = await post(server, alice, '/addxinxichk.asp', notice({ a: 'FF0000', b: '1', c: '1' }));
  must(answer, 'posting the picture notice', (t) => t.includes('upfile.asp'));
  const pictured = Number(/name="id" value="(\d+)"/.exec(decodeGbk(answer.body))[1]);
  const picture = readFileSync(join(repo, 'site', 'ad', 'adceshi.gif'));
  const upload = multipartBody({ id: String(pictured), file1: { filename: 'photo.gif', type: 'image/gif', data: picture } });
  answer = await send(server, alice, { method: 'POST', path: '/upfile.asp', body: upload.body, type: upload.type });
  must(answer, 'uploading the picture', () => sqlValue(server.folder, `SELECT tupian FROM xinxi WHERE id=${pictured}`) !== '0');
  answer = await post(
    server,
    bob,
    '/addxinxichk.asp',
    notice({ class1: '9', class2: '5', biaoti: '求购二手摩托车', leixing: '2', jiage: '0', shi: '246', name: '李大为', email: 'bobby2@example.com' }),
  );
  must(answer, 'posting the plain notice', (t) => t.includes('成功'));
  const plain = Number(sqlValue(server.folder, "SELECT max(id) FROM xinxi WHERE username='bobby2'"));

  // The administrator approves both and recommends the picture notice.
  answer = await post(server, admin, '/admin/xinxi_yz.asp', { selectedid: `${pictured}, ${plain}` });
  must(answer, 'approving the notices', () => sqlValue(server.folder, 'SELECT count(*) FROM xinxi WHERE yz=1') === '2');
  answer = await post(server, admin, `/admin/xinxi_tjchk.asp?id=${pictured}`, { tj: 'ttui' });
  must(answer, 'recommending the picture notice', () => sqlValue(server.folder, `SELECT tj FROM xinxi WHERE id=${pictured}`) === 'ttui');

  // Replies, a favourite, a mail-less shop and a payment confirmation.
  answer = await post(server, bob, `/xinxi_hf.asp?id=${pictured}&dick=chk`, { neirong: '请问电脑还在吗？能便宜点吗？' });
  answer = await post(server, alice, `/xinxi_hf.asp?id=${pictured}&dick=chk`, { neirong: '还在，价格可以商量。' });
  must(answer, 'replying', () => sqlValue(server.folder, 'SELECT count(*) FROM hf') === '2');
  answer = await send(server, bob, { path: `/xinxi_sc.asp?id=${pictured}` });
  must(answer, 'keeping a favourite', () => sqlValue(server.folder, 'SELECT count(*) FROM shoucang') === '1');
  answer = await post(server, alice, '/usersdeditzlchk.asp', { sdname: '小丽电脑店', sdjj: '本店出售各种二手电脑及配件，\r\n欢迎选购。' });
  must(answer, 'opening the shop', () => sqlValue(server.folder, "SELECT sdname FROM [user] WHERE username='alice1'") !== '');
  answer = await post(server, bob, '/user_qrchk.asp', { zffs: '1', ddhm: 'A20261229001', cash: '100' });
  answer = await post(server, bob, '/user_qrchk.asp', { zffs: '1', ddhm: 'A20261229002', cash: '50' });
  must(answer, 'confirming payments', () => sqlValue(server.folder, 'SELECT count(*) FROM dingdan') === '2');
  const firstOrder = sqlValue(server.folder, 'SELECT min(id) FROM dingdan');
  await post(server, admin, '/admin/dd_yz.asp', { selectedid: firstOrder });

  // The guestbook: a visitor's question the administrator answers, a
  // member's complaint left open.
  const guest = new Jar();
  await post(server, guest, '/gbookchk.asp', { gbook: '0', memo: '请问怎样发布带图片的信息？' });
  await post(server, bob, '/gbookchk.asp', { gbook: '1', memo: '有一条信息的电话打不通。' });
  must(answer, 'writing the guestbook', () => sqlValue(server.folder, 'SELECT count(*) FROM gbook') === '2');
  const question = sqlValue(server.folder, 'SELECT min(id) FROM gbook');
  await post(server, admin, `/admin/gbookhf.asp?id=${question}&chk=1`, { memo: '发布时选择贴图道具，然后上传图片。' });
  must(answer, 'answering the guestbook', () => sqlValue(server.folder, 'SELECT count(*) FROM gbook WHERE hf=1') === '1');

  // Announcements and news.
  await post(server, admin, '/admin/addgonggaochk.asp', { biaoti: '网站试运行公告', neirong: '本站已经开始试运行，\r\n欢迎发布信息。', te: '1' });
  await post(server, admin, '/admin/addgonggaochk.asp', { biaoti: '发布信息须知', neirong: '请不要发布虚假信息。', te: '0' });
  await post(server, admin, '/admin/news_addchk.asp', { biaoti: '二手电脑市场行情', neirong: '近期二手电脑价格平稳。', te: '0' });
  must(answer, 'adding announcements', () => sqlValue(server.folder, 'SELECT count(*) FROM gonggao') === '3');

  // The directory: a site the administrators add, one a visitor submits
  // and a category a visitor proposes, both waiting.
  await post(server, admin, '/admin/wz_add.asp', { title: '澄岭新闻网', url: 'http://news.example.cn/', leibie: '126', memo: '本地新闻' });
  await post(server, guest, '/add.asp', { action: 'add_wz', title: '枫垣论坛', url: 'http://bbs.example.cn/', leibie: '66', email: 'guest@example.com', memo: '本地论坛' });
  await post(server, guest, '/add.asp', { action: 'add_leibie', classname: '本地生活', leibie: '121', memo: '' });
  must(answer, 'filling the directory', () => sqlValue(server.folder, 'SELECT count(*) FROM detail') === '2');

  // An advertisement of every kind, added through the module's form.
  const sources = { 6: 'help.asp', 7: '<b>可移动对话框广告</b>', 8: 'help.asp', 9: 'help.asp', 2: 'ad/adceshi2.gif' };
  for (let kind = 1; kind <= 10; kind++) {
    await post(server, admin, '/ads/add.asp', {
      AddAD: '添加',
      ADID: `kind${String(kind).padStart(2, '0')}`,
      ADType: String(kind),
      ADSrc: sources[kind] ?? 'ad/adceshi.gif',
      ADWidth: kind === 7 ? '200' : '120',
      ADHeight: kind === 7 ? '80' : '60',
      ADLink: 'http://shop.example.cn/',
      ADAlt: `第${kind}种广告`,
      ADStopViews: '0',
      ADStopHits: '0',
      ADStopDate: '2099-1-1',
      ADNote: `每种广告：${kind}`,
    });
  }
  must(answer, 'adding advertisements', () => sqlValue(server.folder, "SELECT count(*) FROM ad WHERE ADID LIKE 'kind%'") === '10');

  // A query the request guard turns away, for the guard's log.
  await send(server, guest, { path: '/info.asp?class1=1%20and%201=1' });
}

// What no page of the seeding makes quickly: enough notices for a second
// page of a list, waiting and pinned ones, a VIP shop, the embedded slots
// of the home page and the side columns showing the advertisements.
function seedThroughSql(folder) {
  const at = (days) => `strftime('%Y-%m-%d %H:%M:%S','now','localtime','${days} days')`;
  const rows = [];
  for (let i = 1; i <= 32; i++) {
    const type = (i % 9) + 1;
    const pinned = i % 8 === 0 ? 2 : 0;
    const recommended = i % 5 === 0 ? 'tui' : '';
    const approved = i % 11 === 0 ? 0 : 1;
    const owner = i % 2 ? 'alice1' : 'bobby2';
    rows.push(
      'INSERT INTO xinxi (username,class1,class2,biaoti,leixing,jiage,sheng,shi,dizhi,qq,memo,name,email,dianhua,' +
        `a,b,yz,fbsj,dqsj,ip,tj,zt) VALUES ('${owner}',1,${i % 3 ? 1 : 2},'二手电脑配件${i}号',${type},${i * 50},'19',` +
        `'${245 + (i % 6)}','澄岭路${i}号','1000${i}','第${i}件的说明文字。','联系人${i}','c${i}@example.com',` +
        `'1390000${String(i).padStart(4, '0')}','${i % 7 === 0 ? '0000FF' : '0'}',${pinned},${approved},` +
        `${at(-(40 - i))},${at(i)},'127.0.0.1','${recommended}',${i % 4 === 0 ? 1 : 0});`,
    );
  }
  sql(
    folder,
    rows.join('') +
      "UPDATE [user] SET vip=1, hb=500, jf=120, a=3, b=5, c=2, d=1 WHERE username='alice1';" +
      "UPDATE ad SET ADType=1, ADSrc='ad/adceshi.gif', ADLink='http://shop.example.cn/', ADStopDate='2099-01-01 00:00:00' " +
      "WHERE ADID IN ('ggg01','gg01','i1103701','link01','www01','www04');" +
      "UPDATE ad SET ADType=4, ADSrc='ad/adceshi2.gif', ADStopDate='2099-01-01 00:00:00' WHERE ADID='i1103702';",
  );
}

function sqlValue(folder, statement) {
  return sql(folder, statement).trim();
}

function readIds(folder) {
  const value = (s) => sqlValue(folder, s);
  return {
    pictured: value("SELECT min(id) FROM xinxi WHERE c=1 AND username='alice1'"),
    plain: value("SELECT min(id) FROM xinxi WHERE username='bobby2'"),
    waiting: value('SELECT min(id) FROM xinxi WHERE yz=0'),
    waiting2: value('SELECT max(id) FROM xinxi WHERE yz=0'),
    alices: value("SELECT min(id) FROM xinxi WHERE username='alice1' AND c=0 AND yz=1"),
    firstOrder: value('SELECT min(id) FROM dingdan'),
    aliceId: value("SELECT id FROM [user] WHERE username='alice1'"),
    bobId: value("SELECT id FROM [user] WHERE username='bobby2'"),
    reply: value('SELECT min(id) FROM hf'),
    favourite: value('SELECT min(id) FROM shoucang'),
    order: value('SELECT max(id) FROM dingdan'),
    gbookAnswered: value('SELECT min(id) FROM gbook WHERE hf=1'),
    gbookOpen: value('SELECT min(id) FROM gbook WHERE hf=0'),
    announcement: value('SELECT min(id) FROM gonggao WHERE leixing=0'),
    news: value('SELECT min(id) FROM gonggao WHERE leixing=1'),
    site: value('SELECT min(id) FROM detail WHERE verity=1'),
    siteWaiting: value('SELECT min(id) FROM detail WHERE verity=0'),
    category: value('SELECT min(classid) FROM feilei WHERE verity=0'),
    ad: value("SELECT id FROM ad WHERE ADID='kind01'"),
    guard: value('SELECT min(id) FROM SqlIn'),
  };
}
