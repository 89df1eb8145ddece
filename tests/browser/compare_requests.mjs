// Which requests the comparison sends: every registered page, as each role
// that makes sense, with no query and with the query keys it reads, filled
// with the seeded rows' ids; and, each on fresh copies of the two roots,
// the requests that change rows or end a session, with the pages that
// show what they changed.
//
// Not reached: what the include pages write inside the pages that carry
// them when asked on their own (top, TOP1, top2, top3, tui, bbb, conn,
// cookies, md5, Alipay, md5alipay, userleft, ads/conn, ads/cookies,
// ads/SqlIn: empty or cut short by design), mails that arrive (no mail
// server: every mail page answers its failure), the payment service's
// side, and the administrators' captcha-checked login.
//
// Roles: visitor (no cookies), alice (a member with a shop, VIP, props and
// most notices), bob (a member with a favourite, orders and a waiting
// notice), admin (the first administrator), admin+alice (the
// administrator's browser with alice logged in too).

const publicRoles = ['visitor', 'alice'];
const adminRoles = ['admin', 'visitor'];

// A query, or { q, as: [roles] } for a query only some roles ask.
export function queryTable(ids) {
  const member = ['alice', 'bob'];
  const alice = ['alice'];
  const bob = ['bob'];
  // The administration's reply and mail popups also ask for a member's login.
  const adminMember = ['admin+alice'];
  return {
    // Public pages.
    add: [{ q: 'action=', as: ['visitor'] }],
    classlist: [],
    djzh: [{ q: '', as: member }],
    djzhchk: [],
    dusearch: ['sheng=19&shi=245', 'sheng=19&shi=246&page=1', 'sheng=19&shi=245&class1=1&class2=1&leixing=2&key=%B5%E7%C4%D4', 'sheng=19&shi=245&page=2'],
    edit_xinxi: [{ q: `id=${ids.pictured}`, as: alice }, { q: `id=${ids.plain}`, as: bob }, { q: `id=${ids.plain}`, as: alice }],
    edit_xinxi_a: [{ q: `id=${ids.pictured}`, as: alice }],
    edit_xinxi_b: [{ q: `id=${ids.pictured}`, as: alice }],
    edit_xinxi_c: [{ q: `id=${ids.pictured}`, as: alice }],
    edit_xinxi_d: [{ q: `id=${ids.waiting}`, as: alice }, { q: `id=${ids.pictured}`, as: alice }, { q: `id=${ids.plain}`, as: bob }],
    gbook: ['page=1', 'ts=1', 'page=2'],
    gmhb: [{ q: '', as: member }],
    gonggao: [`id=${ids.announcement}`, `id=${ids.news}`, 'id=999'],
    hylist: ['page=1', 'page=2'],
    info: [
      'class1=1&dick=1',
      'class1=1&dick=1&page=2',
      'class1=9&dick=1',
      'class1=1&class2=1&dick=2',
      'class1=1&class2=2&dick=2&page=1',
      'leixing=2&dick=3',
      'dick=1&class1=24',
      'page=2',
    ],
    sc: ['classid=126', 'classid=66', 'classid=121', 'classid=94'],
    sd_mail: [`id=${ids.aliceId}`],
    sdindex: ['username=alice1', 'username=bobby2', 'username=nobody'],
    sdlist: ['page=1', 'page=2'],
    sdlx: ['username=alice1', 'username=bobby2'],
    sdspzs: ['username=alice1', 'username=alice1&page=2', 'username=bobby2'],
    sdxx: ['username=alice1', 'username=alice1&page=2', 'username=bobby2'],
    search: ['leixing=1', 'leixing=2', 'leixing=2&page=2', 'leixing=1&key=%B5%E7%C4%D4&class1=1&class2=1'],
    search1: [
      'key=%B5%E7%C4%D4',
      'key=%B5%E7%C4%D4&page=2',
      'key=%C5%E4%BC%FE&class1=1',
      'key=%C5%E4%BC%FE&class1=1&class2=2&leixing=3',
      'page=1&class1=&class2=&leixing=&key=',
      'key=%C4%A6%CD%D0',
    ],
    user_qr: [{ q: '', as: member }],
    user_sc: [{ q: '', as: member }, { q: 'page=2', as: bob }],
    user_xxgl: [{ q: '', as: member }, { q: 'page=2', as: alice }],
    usergmdj: [{ q: '', as: member }, { q: 'dick=1&hb=10', as: alice }],
    xinfo: [`dick=${ids.pictured}`, `dick=${ids.plain}`, `dick=${ids.waiting}`, 'dick=3', 'dick=30', 'dick=abc'],
    xinxi_hf: [`id=${ids.pictured}`],
    xinxi_hf1: [`id=${ids.pictured}`],
    xinxi_mail: [`id=${ids.pictured}`],

    // The administration.
    'admin/admin_add': [],
    'admin/admin_dd': ['dick=1', 'dick=2'],
    'admin/adminmail': ['id=1'],
    'admin/admintitle': ['id=1'],
    'admin/checkcode': ['as=svg'],
    'admin/detail': ['pn=1'],
    'admin/diqu_2': ['id=19'],
    'admin/diqu_2edit': [`paixu=6&sheng=19&shi=%B3%CE%C1%EB%CA%D0&classid=245`],
    'admin/diquedit': ['id=19'],
    'admin/editgonggao': [`id=${ids.announcement}`],
    'admin/editnews': [`id=${ids.news}`],
    'admin/editxinxi': [`id=${ids.pictured}`],
    'admin/fenlei_2': ['id=1', 'id=9'],
    'admin/fenlei_2edit': [`paixu=2&class1=1&class2=%CC%A8%CA%BD%B5%E7%C4%D4&classid=1`],
    'admin/fenleiedit': ['id=1'],
    'admin/gbook': ['dick=1', 'dick=2', 'dick=3', 'dick=4'],
    'admin/gbookedit': [`id=${ids.gbookAnswered}`, `id=${ids.gbookAnswered}&chk=2`],
    'admin/gbookhf': [`id=${ids.gbookOpen}`, `id=${ids.gbookAnswered}&chk=2`],
    'admin/sqladmin': ['page=1'],
    'admin/user_editdj': [`id=${ids.aliceId}`, `id=${ids.bobId}`],
    'admin/user_editdp': [`id=${ids.aliceId}`, `id=${ids.bobId}`],
    'admin/user_edithb': [`id=${ids.aliceId}`],
    'admin/user_editmail': [`id=${ids.bobId}`],
    'admin/user_editpass': [`id=${ids.bobId}`],
    'admin/user_editzj': [`id=${ids.aliceId}`],
    'admin/userlist': ['dick=1&T1=alice1', 'dick=2&T2=%C0%EE%B4%F3%CE%AA', 'page=1'],
    'admin/wz_edit': [`id=${ids.site}`, `id=${ids.siteWaiting}`],
    'admin/wz_verity': ['pn=1'],
    'admin/xinxi': ['dick=1&T1=alice1', 'dick=2&T2=%C1%AA%CF%B5%C8%CB1', 'dick=3&T3=%B5%E7%C4%D4', 'dick=4', 'dick=5', 'page=2'],
    'admin/xinxi_edit': [`id=${ids.pictured}`, `id=${ids.plain}`],
    'admin/xinxi_hf': [{ q: `id=${ids.pictured}`, as: adminMember }],
    'admin/xinxi_mail': [{ q: `id=${ids.pictured}`, as: adminMember }],
    'admin/xinxi_tj': [`id=${ids.pictured}`],
    'admin/xinximail': [`id=${ids.plain}`],
    'ads/ad': ['adid=ggg01', 'adid=i1103702', 'adid=ggg02', ...Array.from({ length: 10 }, (_, i) => `adid=kind${String(i + 1).padStart(2, '0')}`)],
    'ads/edit': [`id=${ids.ad}`, `id=${Number(ids.ad) + 6}`],
    'ads/list': ['action=stop', 'page=2'],
    'ads/openad': ['adid=kind01', 'adid=ggg02'],
    'ads/createjs': ['id=kind01', 'id=kind07'],
  };
}

// Pages asked only in the scenarios below: they end the session, or
// change rows or files as soon as they are opened.
export const onlyInScenarios = /^(admin\/out|userout|xinxi_sc|admin\/user_gl)$/i;

// Form handlers, asked with no form at all after every other page (a
// handler that stored something on an empty request would change what
// the pages before it show).
export const handlerLast = /chk(_2)?$|^(admin\/(delgonggao|delhf|delnews|deluser|delxinxi|dd_del|dd_yz|gbookdel|user_del|xinxi_del|xinxi_hfdel|xinxi_yz|diqu_2editdel|fenlei_2editdel|leibie)|ads\/del|xinxi_del|upfile)$/i;

export function rolesOf(page) {
  return /^(admin|ads)\//.test(page) ? adminRoles : publicRoles;
}

// Each scenario runs on fresh copies of the two roots: its steps in turn,
// and the pages that show what it changed; then the rows of every table,
// the files written and the error log are compared. A step is one of the
// kinds compare_answers.mjs's runStep takes, as one role.
export function scenarios(ids) {
  return [
    {
      name: 'member-logout',
      steps: [
        { as: 'alice', path: '/userout.asp' },
        { as: 'alice', path: '/user.asp' },
      ],
    },
    {
      name: 'admin-logout',
      steps: [
        { as: 'admin', path: '/admin/out.asp' },
        { as: 'admin', path: '/admin/index.asp' },
      ],
    },
    {
      name: 'enter-member-area',
      steps: [
        { as: 'admin', path: `/admin/user_gl.asp?id=${ids.bobId}` },
        { as: 'admin', path: '/user.asp' },
        { as: 'admin', path: '/user_xxgl.asp' },
      ],
    },
    {
      name: 'keep-favourite',
      steps: [
        { as: 'alice', path: `/xinxi_sc.asp?id=${ids.plain}` },
        { as: 'alice', path: `/xinxi_sc.asp?id=${ids.plain}` },
        { as: 'alice', path: '/user_sc.asp' },
      ],
    },
    {
      name: 'post-notice',
      steps: [
        {
          as: 'bob',
          post: '/addxinxichk.asp',
          form: {
            class1: '5', class2: '3', biaoti: '出售九成新冰箱', leixing: '1', jiage: '800', sheng: '19', shi: '247',
            dizhi: '枫垣市人民路8号', qq: '88888', memo: '双门冰箱，用了两年，\r\n制冷很好。', name: '李大为',
            email: 'bobby2@example.com', dianhua: '13900001111', a: '0', b: '0', c: '0', d: '0', days: '7', yzm: '5', yzm1: '5',
          },
        },
        { as: 'bob', path: '/user_xxgl.asp' },
        { as: 'visitor', path: '/info.asp?class1=5&dick=1' },
        { as: 'visitor', path: '/index.asp' },
      ],
    },
    {
      name: 'reply',
      steps: [
        { as: 'bob', post: `/xinxi_hf.asp?id=${ids.plain}&dick=chk`, form: { neirong: '我有一辆摩托车，价格面议。' } },
        { as: 'visitor', path: `/xinfo.asp?dick=${ids.plain}` },
        { as: 'admin', path: '/admin/xinxi.asp' },
      ],
    },
    {
      name: 'edit-announcement-unchanged',
      steps: [
        {
          as: 'admin',
          post: `/admin/editgonggao.asp?id=${ids.announcement}&ok=1`,
          form: { biaoti: '网站试运行公告', neirong: '本站已经开始试运行，\r\n欢迎发布信息。', te: '1' },
        },
        { as: 'admin', path: '/admin/listgonggao.asp' },
        { as: 'visitor', path: `/gonggao.asp?id=${ids.announcement}` },
      ],
    },
    {
      name: 'edit-notice-unchanged',
      steps: [
        {
          as: 'alice',
          post: '/edit_xinxichk.asp',
          form: {
            class1: '1', class2: '1', id: ids.pictured, biaoti: '九成新台式电脑出售', leixing: '1', jiage: '1200', sheng: '19',
            shi: '245', zt: '0', memo: '九成新，配置：双核，4G内存。\r\n当面交易，可以看货。', name: '王小丽',
            email: 'alice1@example.com', dianhua: '13800000001',
          },
        },
        { as: 'visitor', path: `/xinfo.asp?dick=${ids.pictured}` },
      ],
    },
    {
      name: 'guestbook-entry',
      steps: [
        { as: 'visitor', post: '/gbookchk.asp', form: { gbook: '0', memo: '网站什么时候正式开通？' } },
        { as: 'admin', path: '/admin/gbook.asp?dick=4' },
      ],
    },
    {
      name: 'delete-notice-by-admin',
      steps: [
        { as: 'admin', path: `/admin/xinxi_del.asp?selectedid=${ids.plain}` },
        { as: 'admin', path: '/admin/xinxi.asp' },
        { as: 'bob', path: '/user_xxgl.asp' },
      ],
    },
    {
      name: 'delete-announcement-and-ad',
      steps: [
        { as: 'admin', path: `/admin/delgonggao.asp?id=${ids.announcement}` },
        { as: 'admin', path: `/ads/del.asp?id=${ids.ad}` },
        { as: 'admin', path: '/ads/list.asp' },
        { as: 'visitor', path: '/index.asp' },
      ],
    },
    {
      // A member's own forms, each with what it asks for: props converted
      // and bought and spent on notices, the profile and the shop saved,
      // a favourite removed, a payment confirmed, mails (refused: no mail
      // server), notices marked traded and deleted, the password changed.
      name: 'member-forms',
      steps: [
        { as: 'alice', post: '/djzhchk.asp?dick=2', form: { jf: '120' } },
        { as: 'alice', post: '/djzhchk.asp?dick=1', form: { a: '1', b: '0', c: '0', d: '0' } },
        { as: 'alice', post: '/usergmdjchk.asp', form: { a: '1', b: '2', c: '0', d: '1' } },
        { as: 'alice', fill: `/edit_xinxi_a.asp?id=${ids.alices}`, set: { a: '0000ff' } },
        { as: 'alice', fill: `/edit_xinxi_b.asp?id=${ids.alices}`, set: { b: '2' } },
        { as: 'alice', fill: `/edit_xinxi_d.asp?id=${ids.waiting}`, set: { d: '1' } },
        { as: 'alice', fill: '/usereditzl.asp', set: { dizhi: '澄岭市中山路2号' } },
        { as: 'alice', fill: '/usersdeditzl.asp', set: { sdjj: '本店出售二手电脑。' } },
        { as: 'alice', fill: `/edit_xinxi.asp?id=${ids.alices}`, set: { biaoti: '二手电脑配件，价格面议', jiage: '0' } },
        { as: 'alice', post: '/user_zlchk.asp', form: { selectedid: ids.alices } },
        { as: 'alice', path: '/user.asp' },
        { as: 'alice', path: '/user_xxgl.asp' },
        { as: 'bob', post: '/user_scchk.asp', form: { selectedid: ids.favourite } },
        { as: 'bob', fill: '/user_qr.asp', set: { zffs: '1', ddhm: 'A20261229003', cash: '30' } },
        { as: 'bob', fill: '/gmhb.asp', set: { alimoney: '100', aliname: '李大为', aliaddress: '榆坪市', alibody: '购买虚拟货币' } },
        { as: 'bob', fill: `/xinxi_mail.asp?id=${ids.pictured}`, set: { mailbiaoti: '电脑还在吗', maildizhi: 'bobby2@example.com', S1: '想看看货。' } },
        { as: 'bob', fill: `/sd_mail.asp?id=${ids.aliceId}`, set: { mailbiaoti: '店铺咨询', maildizhi: 'bobby2@example.com', S1: '有笔记本吗？' } },
        { as: 'bob', post: '/xinxi_del.asp', form: { selectedid: ids.plain } },
        { as: 'bob', path: '/user_xxgl.asp' },
        { as: 'bob', path: '/user_sc.asp' },
        { as: 'bob', path: '/user_qr.asp' },
        { as: 'alice', upload: '/upfile.asp', fields: { id: ids.pictured }, file: 'ad/adceshi2.gif' },
        { as: 'alice', post: '/user_passchk.asp', form: { pass1: 'member-pass-1', pass2: 'member-pass-2', pass3: 'member-pass-2' } },
        { as: 'alice', path: '/user.asp' },
        { as: 'visitor', path: `/xinfo.asp?dick=${ids.pictured}` },
        { as: 'visitor', path: `/sdindex.asp?username=alice1` },
        { as: 'visitor', path: '/index.asp' },
      ],
    },
    {
      // A visitor registers, fails a login, recovers a password, submits a
      // site to the directory.
      name: 'visitor-forms',
      steps: [
        { as: 'visitor', fill: '/reg.asp', set: { username: 'carol3', password: 'carol-pass-3', password1: 'carol-pass-3' } },
        {
          as: 'visitor',
          post: '/regchk_2.asp',
          form: {
            username: 'carol3', password: 'carol-pass-3', name: '张小红', idcard: '110101199202021234', Sex: '0',
            dianhua: '13700000000', youbian: '100000', email: 'carol3@example.com', qq: '0', dizhi: '桐渚市',
          },
        },
        { as: 'visitor', post: '/loginchk.asp', form: { username: 'bobby2', password: 'wrong-pass' } },
        { as: 'visitor', post: '/getpwD2.asp', form: { username: 'bobby2', name: '李大为', idcard: '110101199001011234', email: 'bobby2@example.com' } },
        { as: 'visitor', post: '/getpwD2.asp', form: { username: 'bobby2', name: '李大为', idcard: '1', email: 'bobby2@example.com' } },
        { as: 'visitor', fill: '/add.asp', set: { title: '苇汀旅游网', url: 'http://travel.example.cn/', leibie: '89', Email: 'g@example.com', memo: '旅游' } },
        { as: 'visitor', fill: '/add.asp', pick: 1, set: { classname: '本地美食', leibie: '100', memo: '美食' } },
        { as: 'admin', path: '/admin/userlist.asp' },
        { as: 'admin', path: '/admin/wz_verity.asp?pn=1' },
        { as: 'admin', path: '/admin/leibie.asp' },
      ],
    },
    {
      // The administrators' member pages, each form sent with a change.
      name: 'admin-members',
      steps: [
        { as: 'admin', fill: `/admin/user_editdj.asp?id=${ids.bobId}`, set: { a: '2', b: '2', c: '2', d: '2' } },
        { as: 'admin', fill: `/admin/user_edithb.asp?id=${ids.bobId}`, set: { hb: '99', jf: '50' } },
        { as: 'admin', fill: `/admin/user_editdp.asp?id=${ids.bobId}`, set: { sdname: '大为车行', sdjj: '二手摩托车。', vip: '1' } },
        { as: 'admin', fill: `/admin/user_editzj.asp?id=${ids.bobId}`, set: { dizhi: '榆坪市解放路3号' } },
        { as: 'admin', fill: `/admin/user_editmail.asp?id=${ids.bobId}`, set: { mailbiaoti: '通知', S1: '你好。' } },
        { as: 'admin', fill: '/admin/add_user.asp', set: { username: 'dave4', email: 'dave4@example.com' } },
        { as: 'admin', fill: '/admin/admin_add.asp', set: { username: 'boss2', password: 'Boss-pass-2' } },
        { as: 'admin', path: '/admin/admin_add.asp' },
        { as: 'admin', post: '/admin/dd_yz.asp', form: { selectedid: ids.order } },
        { as: 'admin', post: '/admin/dd_del.asp', form: { selectedid: ids.firstOrder } },
        { as: 'admin', path: '/admin/admin_dd.asp' },
        { as: 'admin', post: '/admin/user_del.asp', form: { selectedid: 'dave4' } },
        { as: 'admin', path: '/admin/userlist.asp' },
        { as: 'bob', path: '/user.asp' },
        { as: 'admin', fill: `/admin/user_editpass.asp?id=${ids.bobId}`, set: { password: 'bob-new-pass' } },
        { as: 'bob', path: '/user.asp' },
        { as: 'admin', path: `/admin/deluser.asp?id=${ids.bobId}` },
        { as: 'admin', path: '/admin/userlist.asp' },
        { as: 'visitor', path: '/index.asp' },
      ],
    },
    {
      // The administrators' notice pages.
      name: 'admin-notices',
      steps: [
        { as: 'admin', fill: `/admin/xinxi_edit.asp?id=${ids.plain}`, set: { biaoti: '求购二手摩托车一辆', zt: '1' } },
        { as: 'admin', fill: `/admin/editxinxi.asp?id=${ids.plain}`, set: { diqu: '榆坪' } },
        { as: 'admin+alice', fill: `/admin/xinxi_hf.asp?id=${ids.plain}`, set: { neirong: '管理员的回复。' } },
        { as: 'admin', fill: `/admin/xinxi_tj.asp?id=${ids.plain}`, set: { tj: 'tui' } },
        { as: 'admin', post: '/admin/xinxi_yz.asp', form: { selectedid: `${ids.waiting}, ${ids.waiting2}` } },
        { as: 'admin', fill: `/admin/xinximail.asp?id=${ids.plain}`, set: { mailbiaoti: '信息通知', S1: '你的信息已经通过。' } },
        { as: 'admin+alice', fill: `/admin/xinxi_mail.asp?id=${ids.plain}`, set: { mailbiaoti: '信息通知', S1: '你好。' } },
        { as: 'admin', path: `/admin/delhf.asp?id=${ids.reply}` },
        { as: 'admin', post: '/admin/xinxi_hfdel.asp', form: { selectedid: ids.pictured } },
        { as: 'admin', path: '/admin/indexjs.asp', referer: '/admin/left.asp' },
        { as: 'admin', path: '/admin/xinxi.asp?dick=4' },
        { as: 'visitor', path: `/xinfo.asp?dick=${ids.plain}` },
        { as: 'visitor', path: `/xinfo.asp?dick=${ids.pictured}` },
        { as: 'visitor', path: '/info.asp?class1=9&dick=1' },
        { as: 'visitor', path: '/index.asp' },
      ],
    },
    {
      // Categories, regions, news, the guestbook, the settings, the
      // directory, the guard's log, the SQL console and an advertisement.
      name: 'admin-content',
      steps: [
        { as: 'admin', fill: '/admin/fenlei.asp', set: { class1: '测试分类', paixu: '0' } },
        { as: 'admin', fill: '/admin/fenlei_2.asp?id=1', set: { class2: '平板电脑', paixu: '0' } },
        { as: 'admin', fill: '/admin/fenlei_2edit.asp?paixu=1&class1=1&class2=%B1%CA%BC%C7%B1%BE%B5%E7%C4%D4&classid=2', set: { class2: '笔记本', paixu: '3' } },
        { as: 'admin', fill: '/admin/fenleiedit.asp?id=20', set: { class1: '其他', paixu: '0' } },
        { as: 'admin', fill: '/admin/diqu.asp', set: { sheng: '测试省', paixu: '0' } },
        { as: 'admin', fill: '/admin/diqu_2.asp?id=19', set: { shi: '测试市', paixu: '0' } },
        { as: 'admin', fill: '/admin/diqu_2edit.asp?paixu=1&sheng=19&shi=%C6%E4%CB%FC&classid=250', set: { shi: '其他', paixu: '1' } },
        { as: 'admin', fill: '/admin/diquedit.asp?id=19', set: { sheng: '岑南省' } },
        { as: 'admin', path: '/admin/diqu_2editdel.asp?id=251&dick=del' },
        { as: 'admin', path: '/admin/fenlei_2editdel.asp?id=24&dick=del' },
        { as: 'admin', path: '/admin/fenlei.asp?id=25&dick=del' },
        { as: 'admin', path: '/admin/diqu.asp?id=20&dick=del' },
        { as: 'admin', fill: `/admin/editnews.asp?id=${ids.news}`, set: { biaoti: '二手电脑市场行情（更新）' } },
        { as: 'admin', fill: '/admin/addnews.asp', set: { biaoti: '新的行业信息', neirong: '内容。', te: '1' } },
        { as: 'admin', path: `/admin/delnews.asp?id=${ids.news}` },
        { as: 'admin', fill: `/admin/gbookedit.asp?id=${ids.gbookOpen}`, set: { memo: '有一条信息的电话打不通，请核实。' } },
        { as: 'admin', fill: `/admin/gbookhf.asp?id=${ids.gbookOpen}`, set: { memo: '已经核实，谢谢。' } },
        { as: 'admin', path: `/admin/gbookdel.asp?id=${ids.gbookAnswered}` },
        { as: 'admin', fill: '/admin/admintitle.asp?id=1', set: { title: '澄岭信息网', tel: '12345678' } },
        { as: 'admin', fill: '/admin/adminmail.asp?id=1', set: { mailname: 'webmaster@example.cn' } },
        { as: 'admin', fill: '/admin/detail.asp', pick: /wz_add/, set: { title: '桐渚天气', url: 'http://weather.example.cn/', leibie: '89', memo: '天气' } },
        { as: 'admin', fill: `/admin/wz_edit.asp?id=${ids.site}`, set: { memo: '本地新闻网站' } },
        { as: 'admin', path: `/admin/wz_verity.asp?pn=1&verity=${ids.siteWaiting}` },
        { as: 'admin', path: `/admin/detail.asp?pn=1&delete=${ids.site}` },
        { as: 'admin', post: '/admin/leibie.asp', form: { action: 'verity', leibie: ids.category } },
        { as: 'admin', post: '/admin/leibie.asp', form: { action: 'add', classname: '本地导航', leibie: '121', memo: '' } },
        { as: 'admin', post: '/admin/leibie.asp', form: { action: 'rename', leibie: ids.category, newname: '本地生活服务' } },
        { as: 'admin', post: '/admin/admin_sql.asp', form: { action: 'save', SQL_Statement: "UPDATE [user] SET jf = jf + 1 WHERE username = 'bobby2'" } },
        { as: 'admin', fill: `/ads/edit.asp?id=${ids.ad}`, set: { ADAlt: '改过的广告', ADRESET: 'YES' } },
        { as: 'admin', path: `/admin/sqladmin.asp?action=lock&id=${ids.guard}` },
        { as: 'visitor', path: '/index.asp' },
        { as: 'admin', path: `/admin/sqladmin.asp?action=unlock&id=${ids.guard}` },
        { as: 'admin', path: `/admin/sqladmin.asp?action=del&id=${ids.guard}` },
        { as: 'visitor', path: '/index.asp' },
        { as: 'visitor', path: '/gbook.asp' },
        { as: 'visitor', path: '/hylist.asp' },
        { as: 'visitor', path: '/index_www.asp' },
        { as: 'visitor', path: '/sc.asp?classid=121' },
        { as: 'visitor', path: '/ads/ad.asp?adid=kind01' },
      ],
    },
    {
      name: 'backup-and-restore',
      steps: [
        {
          as: 'admin',
          post: '/admin/admin_backupdata.asp?action=Backup',
          form: { Dbpath: '../data/#data#.asp', bkfolder: '../DataBackup', bkdbname: '#databack#.asp' },
        },
        {
          as: 'admin',
          post: '/admin/admin_Redata.asp?action=Restore',
          form: { backpath: '../DataBackup/#databack#.asp', Dbpath: '../data/#data#.asp' },
        },
        { as: 'admin', path: '/admin/admin_Compressdata.asp?dbpath=../DataBackup/%23databack%23.asp' },
        { as: 'visitor', path: '/index.asp' },
      ],
    },
  ];
}
