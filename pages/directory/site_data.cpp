/*
 * Holds the fixed content of the directory pages: the outside links, grouped by the panel that
 * shows them, and single texts and addresses. The column builders walk these tables in order and
 * write what they find, so the order of entries here is the order on the page. A link is given by
 * position, label first and address second; both are text, so a swapped pair would still compile.
 * The include has to come before the definitions, since a const at namespace scope is private to
 * its file unless an extern declaration precedes it.
 */
#include "pages/directory/site_data.h"

namespace tarvenix::directory {

// Shown three to a row, with the "more" link in a cell after the last entry: 35 links and that
// cell fill 12 rows exactly. The array's size is part of its type, so adding an entry means
// raising the count. Removing one without lowering it leaves an empty link at the end, which the
// panel would still draw. ColumnDocument also passes 12 as the number of rows that get widths and
// paragraphs, so rows beyond the twelfth would go without both.
const std::array<OutsideLink, 35> kFamousSites = {{
    {"新浪", "http://www.sina.com.cn/"},      {"搜狐", "http://www.sohu.com/"},
    {"网易", "http://www.163.com/"},          {"腾讯", "http://www.qq.com/"},
    {"百度", "http://www.baidu.com/"},        {"新华网", "http://www.xinhuanet.com/"},
    {"人民网", "http://www.people.com.cn/"},  {"央视网", "http://www.cctv.com/"},
    {"中华网", "http://www.china.com/"},      {"TOM", "http://www.tom.com/"},
    {"凤凰网", "http://www.ifeng.com/"},      {"搜狗", "http://www.sogou.com/"},
    {"淘宝网", "http://www.taobao.com/"},     {"当当网", "http://www.dangdang.com/"},
    {"卓越网", "http://www.joyo.com/"},       {"中关村", "http://www.zol.com.cn/"},
    {"太平洋", "http://www.pconline.com.cn/"}, {"天涯", "http://www.tianya.cn/"},
    {"猫扑", "http://www.mop.com/"},          {"西祠", "http://www.xici.net/"},
    {"联众", "http://www.ourgame.com/"},      {"盛大", "http://www.sdo.com/"},
    {"中彩网", "http://www.zhcw.com/"},       {"前程无忧", "http://www.51job.com/"},
    {"中华英才", "http://www.chinahr.com/"},  {"携程", "http://www.ctrip.com/"},
    {"招商银行", "http://www.cmbchina.com/"}, {"工商银行", "http://www.icbc.com.cn/"},
    {"中国移动", "http://www.chinamobile.com/"}, {"中国电信", "http://www.chinatelecom.com.cn/"},
    {"天气预报", "http://www.weather.com.cn/"}, {"华军软件", "http://www.newhua.com/"},
    {"天空软件", "http://www.skycn.com/"},    {"263在线", "http://www.263.net/"},
    {"21CN", "http://www.21cn.com/"},
}};

// Shown two to a row: 13 links and the "more" cell fill 7 rows, the number of rows that
// ColumnDocument gives widths to. Labels and addresses are encoded when they are written, so they
// are kept here as plain text, with a bare ampersand rather than an entity.
const std::array<OutsideLink, 13> kToolSites = {{
    {"天气预报", "http://www.weather.com.cn/"},    {"列车时刻", "http://www.12306.cn/"},
    {"邮政编码", "http://www.chinapost.com.cn/"},  {"电话区号", "http://www.chinatelecom.com.cn/"},
    {"手机归属", "http://www.ip138.com/"},         {"IP 查询", "http://www.ip138.com/ips.htm"},
    {"在线翻译", "http://fanyi.baidu.com/"},       {"万年历", "http://www.nongli.com/"},
    {"地图搜索", "http://map.baidu.com/"},         {"航班查询", "http://www.ctrip.com/"},
    {"快递查询", "http://www.kuaidi100.com/"},     {"汇率换算", "http://www.boc.cn/"},
    {"股票行情", "http://finance.sina.com.cn/"},
}};
// Used by the full column only; the shorter one leads to a page of the site instead. It is the
// same address as the fifth link of kToolSites, written out a second time, so a change of that
// address has to be made in both.
const std::string_view kToolSitesMore = "http://www.ip138.com/";

// Shown two to a row: 11 links and the "more" cell fill 6 rows. An even number of links would
// leave the "more" cell alone in the last row, with nothing beside it.
const std::array<OutsideLink, 11> kSoftwareSites = {{
    {"QQ 下载", "http://im.qq.com/"},          {"迅雷", "http://www.xunlei.com/"},
    {"暴风影音", "http://www.baofeng.com/"},   {"千千静听", "http://ttplayer.qianqian.com/"},
    {"WinRAR", "http://www.winrar.com.cn/"},   {"金山词霸", "http://www.iciba.com/"},
    {"瑞星杀毒", "http://www.rising.com.cn/"}, {"ACDSee", "http://www.acdsee.com/"},
    {"FlashGet", "http://www.flashget.com/"},  {"Foxmail", "http://www.foxmail.com/"},
    {"五笔输入", "http://www.wbfans.com/"},
}};
// Opens in a new window, unlike the "more" links of the other two link panels. The same address
// also stands in kFamousSites, in the download row of kThemedRows and in kEarlierEdition, and each
// copy has to be changed by hand.
const std::string_view kSoftwareSitesMore = "http://www.skycn.com/";

namespace {

// The club arrays take their length from their entries, so a club can be added or removed without
// touching a count. Each address becomes the value of an option that a script hands to
// window.open. It therefore needs its scheme: without one, the browser would take it as a path
// below the directory's own address. The arrays last for the whole run, so a view of them held in
// kClubLists stays valid.
constexpr OutsideLink kPremierClubs[] = {
    {"阿森纳", "http://www.arsenal.com/"},          {"切尔西", "http://www.chelseafc.com/"},
    {"曼联", "http://www.manutd.com/"},             {"利物浦", "http://www.liverpoolfc.com/"},
    {"纽卡斯尔", "http://www.nufc.co.uk/"},         {"阿斯顿维拉", "http://www.avfc.co.uk/"},
    {"托特纳姆热刺", "http://www.tottenhamhotspur.com/"}, {"埃弗顿", "http://www.evertonfc.com/"},
    {"曼城", "http://www.mancity.com/"},            {"富勒姆", "http://www.fulhamfc.com/"},
    {"布莱克本", "http://www.rovers.co.uk/"},       {"博尔顿", "http://www.bwfc.co.uk/"},
    {"米德尔斯堡", "http://www.mfc.co.uk/"},        {"西汉姆联", "http://www.whufc.com/"},
};
// The order here is the order of the options in the drop-down list; nothing sorts the clubs by
// name.
constexpr OutsideLink kSerieAClubs[] = {
    {"AC米兰", "http://www.acmilan.com/"},          {"国际米兰", "http://www.inter.it/"},
    {"尤文图斯", "http://www.juventus.com/"},       {"罗马", "http://www.asroma.it/"},
    {"拉齐奥", "http://www.sslazio.it/"},           {"佛罗伦萨", "http://www.violachannel.tv/"},
    {"帕尔马", "http://www.fcparma.com/"},          {"桑普多利亚", "http://www.sampdoria.it/"},
    {"乌迪内斯", "http://www.udinese.it/"},         {"亚特兰大", "http://www.atalanta.it/"},
    {"热那亚", "http://www.genoacfc.it/"},          {"卡利亚里", "http://www.cagliaricalcio.net/"},
    {"博洛尼亚", "http://www.bolognafc.it/"},       {"那不勒斯", "http://www.sscnapoli.it/"},
};
// Like the two lists before it, this one has 14 clubs, but no code depends on their being equal.
constexpr OutsideLink kBundesligaClubs[] = {
    {"拜仁慕尼黑", "http://www.fcbayern.de/"},      {"多特蒙德", "http://www.bvb.de/"},
    {"沙尔克04", "http://www.schalke04.de/"},       {"云达不莱梅", "http://www.werder.de/"},
    {"勒沃库森", "http://www.bayer04.de/"},         {"汉堡", "http://www.hsv.de/"},
    {"斯图加特", "http://www.vfb.de/"},             {"沃尔夫斯堡", "http://www.vfl-wolfsburg.de/"},
    {"柏林赫塔", "http://www.herthabsc.de/"},       {"门兴", "http://www.borussia.de/"},
    {"法兰克福", "http://www.eintracht.de/"},       {"汉诺威96", "http://www.hannover96.de/"},
    {"纽伦堡", "http://www.fcn.de/"},               {"科隆", "http://www.fc-koeln.de/"},
};
// Shorter than the others, with 10 clubs. FootballBlock loops over whatever each list holds, so
// the difference needs no padding.
constexpr OutsideLink kChinaClubs[] = {
    {"大连实德", "http://www.dlsd.com.cn/"},        {"上海申花", "http://www.shenhuafc.com.cn/"},
    {"北京国安", "http://www.fcguoan.com/"},        {"山东鲁能", "http://www.lunengtaishan.com/"},
    {"深圳平安", "http://www.szfc.com.cn/"},        {"天津泰达", "http://www.tedafc.com/"},
    {"四川冠城", "http://www.scfc.com.cn/"},        {"辽宁中誉", "http://www.lnfc.com.cn/"},
    {"重庆力帆", "http://www.lifanfc.com/"},        {"青岛中能", "http://www.qdfc.com.cn/"},
};

}  // namespace

// One drop-down list for each entry, from top to bottom. The heading becomes the first, selected
// option and is written without encoding, so a character such as an ampersand would have to be
// given as an entity here, unlike in the club names. FootballBlock sets a width on the first three
// lists and none on the fourth, by position alone. The club arrays must be defined above this
// table, because its entries are built from them.
const std::array<ClubList, 4> kClubLists = {{
    {"英超足球俱乐部", kPremierClubs},
    {"意甲足球俱乐部", kSerieAClubs},
    {"德甲足球俱乐部", kBundesligaClubs},
    {"甲Ａ足球俱乐部", kChinaClubs},
}};

// Each row is a heading, seven links and the classid behind the "more" image. The first row's 124,
// for example, becomes sc.asp?classid=124, so the numbers must agree with the classid values in
// the feilei table; nothing here checks that. ThemedPanel reads exactly seven links from a row and
// writes the heading unencoded. Row heights depend on the position: the tenth row is given 22, the
// fourteenth 20 and the seventeenth 22, so reordering the rows moves the subjects but not the
// heights. An address may appear in several rows, as nothing removes duplicates.
const std::array<ThemedRow, 23> kThemedRows = {{
    {"赚 钱", {{{"网赚之家", "http://www.wangzhuan.com/"}, {"点击赚钱", "http://www.dianji.com/"},
               {"站长网", "http://www.chinaz.com/"}, {"联盟导航", "http://www.admin5.com/"},
               {"百度联盟", "http://union.baidu.com/"}, {"阿里妈妈", "http://www.alimama.com/"},
               {"创业网", "http://www.cye.com.cn/"}}}, 124},
    {"聊 天", {{{"QQ 聊天", "http://im.qq.com/"}, {"新浪聊天", "http://chat.sina.com.cn/"},
               {"网易聊天", "http://chat.163.com/"}, {"碧海银沙", "http://www.yinsha.com/"},
               {"天涯社区", "http://www.tianya.cn/"}, {"猫扑", "http://www.mop.com/"},
               {"西祠胡同", "http://www.xici.net/"}}}, 66},
    {"游 戏", {{{"联众世界", "http://www.ourgame.com/"}, {"盛大游戏", "http://www.sdo.com/"},
               {"QQ 游戏", "http://qqgame.qq.com/"}, {"17173", "http://www.17173.com/"},
               {"网易游戏", "http://game.163.com/"}, {"九城", "http://www.the9.com/"},
               {"游侠网", "http://www.ali213.net/"}}}, 67},
    {"下 载", {{{"华军软件", "http://www.newhua.com/"}, {"天空软件", "http://www.skycn.com/"},
               {"太平洋下载", "http://dl.pconline.com.cn/"}, {"霏凡软件", "http://www.crsky.com/"},
               {"绿色软件", "http://www.xdowns.com/"}, {"多特软件", "http://www.duote.com/"},
               {"非凡软件", "http://www.crsky.com/"}}}, 83},
    {"影 视", {{{"电影网", "http://www.m1905.com/"}, {"新浪影音", "http://video.sina.com.cn/"},
               {"土豆网", "http://www.tudou.com/"}, {"优酷网", "http://www.youku.com/"},
               {"时光网", "http://www.mtime.com/"}, {"央视影音", "http://tv.cctv.com/"},
               {"PPS", "http://www.pps.tv/"}}}, 72},
    {"音 乐", {{{"百度MP3", "http://music.baidu.com/"}, {"九天音乐", "http://www.9sky.com/"},
               {"一听音乐", "http://www.1ting.com/"}, {"搜狗音乐", "http://music.sogou.com/"},
               {"中国音乐", "http://www.yymp3.com/"}, {"QQ 音乐", "http://y.qq.com/"},
               {"DJ 舞曲", "http://www.dj97.com/"}}}, 65},
    {"FLASH", {{{"闪吧", "http://www.flash8.net/"}, {"闪客帝国", "http://www.flashempire.com/"},
               {"新浪动画", "http://flash.sina.com.cn/"}, {"Flash 中国", "http://www.flashchina.com/"},
               {"闪客之家", "http://www.flashcool.com/"}, {"Flash 网", "http://www.flash.cn/"},
               {"动画片", "http://www.donghua.com/"}}}, 78},
    {"新 闻", {{{"新华网", "http://www.xinhuanet.com/"}, {"人民网", "http://www.people.com.cn/"},
               {"中新网", "http://www.chinanews.com/"}, {"新浪新闻", "http://news.sina.com.cn/"},
               {"搜狐新闻", "http://news.sohu.com/"}, {"网易新闻", "http://news.163.com/"},
               {"联合早报", "http://www.zaobao.com/"}}}, 126},
    {"社 区", {{{"天涯社区", "http://www.tianya.cn/"}, {"西祠胡同", "http://www.xici.net/"},
               {"猫扑大杂烩", "http://dzh.mop.com/"}, {"百度贴吧", "http://tieba.baidu.com/"},
               {"凯迪社区", "http://www.kdnet.net/"}, {"强国论坛", "http://bbs.people.com.cn/"},
               {"网易论坛", "http://bbs.163.com/"}}}, 138},
    {"证 券", {{{"新浪财经", "http://finance.sina.com.cn/"}, {"和讯网", "http://www.hexun.com/"},
               {"东方财富", "http://www.eastmoney.com/"}, {"证券之星", "http://www.stockstar.com/"},
               {"中证网", "http://www.cs.com.cn/"}, {"全景网", "http://www.p5w.net/"},
               {"金融界", "http://www.jrj.com.cn/"}}}, 120},
    {"交 友", {{{"世纪佳缘", "http://www.jiayuan.com/"}, {"百合网", "http://www.baihe.com/"},
               {"珍爱网", "http://www.zhenai.com/"}, {"QQ 交友", "http://date.qq.com/"},
               {"新浪交友", "http://love.sina.com.cn/"}, {"网易交友", "http://love.163.com/"},
               {"51.com", "http://www.51.com/"}}}, 68},
    {"体 育", {{{"新浪体育", "http://sports.sina.com.cn/"}, {"搜狐体育", "http://sports.sohu.com/"},
               {"网易体育", "http://sports.163.com/"}, {"腾讯体育", "http://sports.qq.com/"},
               {"CCTV5", "http://sports.cctv.com/"}, {"体坛网", "http://www.titan24.com/"},
               {"虎扑体育", "http://www.hupu.com/"}}}, 73},
    {"文 学", {{{"起点中文", "http://www.qidian.com/"}, {"榕树下", "http://www.rongshuxia.com/"},
               {"红袖添香", "http://www.hongxiu.com/"}, {"新浪读书", "http://book.sina.com.cn/"},
               {"天涯文学", "http://book.tianya.cn/"}, {"幻剑书盟", "http://www.hjsm.net/"},
               {"小说阅读", "http://www.readnovel.com/"}}}, 88},
    {"军 事", {{{"中华军事", "http://military.china.com/"}, {"新浪军事", "http://mil.news.sina.com.cn/"},
               {"环球军事", "http://mil.huanqiu.com/"}, {"铁血网", "http://www.tiexue.net/"},
               {"西陆军事", "http://junshi.xilu.com/"}, {"中国军网", "http://www.81.cn/"},
               {"舰船知识", "http://www.shipsworld.cn/"}}}, 87},
    {"写 真", {{{"新浪图片", "http://slide.sina.com.cn/"}, {"网易图片", "http://pp.163.com/"},
               {"色影无忌", "http://www.xitek.com/"}, {"蜂鸟网", "http://www.fengniao.com/"},
               {"POCO", "http://www.poco.cn/"}, {"图虫网", "http://www.tuchong.com/"},
               {"摄影之友", "http://www.cpnet.com.cn/"}}}, 69},
    {"汽 车", {{{"汽车之家", "http://www.autohome.com.cn/"}, {"太平洋汽车", "http://www.pcauto.com.cn/"},
               {"新浪汽车", "http://auto.sina.com.cn/"}, {"易车网", "http://www.bitauto.com/"},
               {"爱卡汽车", "http://www.xcar.com.cn/"}, {"搜狐汽车", "http://auto.sohu.com/"},
               {"车168", "http://www.che168.com/"}}}, 112},
    {"贺 卡", {{{"网易贺卡", "http://card.163.com/"}, {"新浪贺卡", "http://card.sina.com.cn/"},
               {"QQ 贺卡", "http://card.qq.com/"}, {"中华贺卡", "http://card.china.com/"},
               {"贺卡天地", "http://www.heka.com/"}, {"电子贺卡", "http://www.ecard.com.cn/"},
               {"祝福网", "http://www.zhufu.com/"}}}, 77},
    {"桌 面", {{{"桌面城市", "http://www.deskcity.com/"}, {"壁纸网", "http://www.bizhi.com/"},
               {"天堂图片", "http://www.ivsky.com/"}, {"桌酷", "http://www.zhuoku.com/"},
               {"新浪壁纸", "http://pic.sina.com.cn/"}, {"主题之家", "http://www.theme.com.cn/"},
               {"图标网", "http://www.icon.com.cn/"}}}, 79},
    {"健 康", {{{"39健康", "http://www.39.net/"}, {"新浪健康", "http://health.sina.com.cn/"},
               {"好大夫", "http://www.haodf.com/"}, {"丁香园", "http://www.dxy.cn/"},
               {"健康网", "http://www.healthoo.com/"}, {"搜狐健康", "http://health.sohu.com/"},
               {"家庭医生", "http://www.familydoctor.com.cn/"}}}, 97},
    {"女 性", {{{"新浪女性", "http://eladies.sina.com.cn/"}, {"瑞丽网", "http://www.rayli.com.cn/"},
               {"太平洋女性", "http://www.pclady.com.cn/"}, {"搜狐女人", "http://women.sohu.com/"},
               {"网易女人", "http://lady.163.com/"}, {"腾讯女性", "http://lady.qq.com/"},
               {"爱美网", "http://www.lady8844.com/"}}}, 229},
    {"硬 件", {{{"中关村在线", "http://www.zol.com.cn/"}, {"太平洋电脑", "http://www.pconline.com.cn/"},
               {"泡泡网", "http://www.pcpop.com/"}, {"天极网", "http://www.yesky.com/"},
               {"电脑之家", "http://www.pchome.net/"}, {"IT168", "http://www.it168.com/"},
               {"驱动之家", "http://www.mydrivers.com/"}}}, 82},
    {"网 页", {{{"网页教学", "http://www.webjx.com/"}, {"蓝色理想", "http://www.blueidea.com/"},
               {"站长网", "http://www.chinaz.com/"}, {"中国站长", "http://www.cnzz.com/"},
               {"素材中国", "http://www.sccnn.com/"}, {"CSDN", "http://www.csdn.net/"},
               {"落伍者", "http://www.im286.com/"}}}, 86},
    {"购 物", {{{"淘宝网", "http://www.taobao.com/"}, {"当当网", "http://www.dangdang.com/"},
               {"卓越亚马逊", "http://www.amazon.cn/"}, {"拍拍网", "http://www.paipai.com/"},
               {"易趣网", "http://www.eachnet.com/"}, {"京东商城", "http://www.jd.com/"},
               {"凡客诚品", "http://www.vancl.com/"}}}, 102},
}};

// Indexed by row, then portal, then link: 7 rows of 4 portals with 4 links each, 112 in all.
// kPortalCells[0][1][3], for example, is the link labelled IT, the last one in the second portal's
// first cell. The portals must keep the same order in every row, matching the headings in
// PortalPanel. A row covers the same subjects across the portals, though the labels may differ.
// Styling goes by index as well: in row 1 only the fourth link gets the class, so moving a link
// within that row changes how it looks.
const std::array<std::array<std::array<OutsideLink, 4>, 4>, 7> kPortalCells = {{
    {{{{{"新闻", "http://news.sina.com.cn/"}, {"体育", "http://sports.sina.com.cn/"},
        {"财经", "http://finance.sina.com.cn/"}, {"科技", "http://tech.sina.com.cn/"}}},
      {{{"新闻", "http://news.sohu.com/"}, {"体育", "http://sports.sohu.com/"},
        {"财经", "http://business.sohu.com/"}, {"IT", "http://it.sohu.com/"}}},
      {{{"新闻", "http://news.163.com/"}, {"体育", "http://sports.163.com/"},
        {"财经", "http://money.163.com/"}, {"科技", "http://tech.163.com/"}}},
      {{{"新闻", "http://news.tom.com/"}, {"体育", "http://sports.tom.com/"},
        {"财经", "http://finance.tom.com/"}, {"科技", "http://tech.tom.com/"}}}}},
    {{{{{"娱乐", "http://ent.sina.com.cn/"}, {"汽车", "http://auto.sina.com.cn/"},
        {"房产", "http://house.sina.com.cn/"}, {"游戏", "http://games.sina.com.cn/"}}},
      {{{"娱乐", "http://yule.sohu.com/"}, {"汽车", "http://auto.sohu.com/"},
        {"房产", "http://house.sohu.com/"}, {"游戏", "http://games.sohu.com/"}}},
      {{{"娱乐", "http://ent.163.com/"}, {"汽车", "http://auto.163.com/"},
        {"房产", "http://house.163.com/"}, {"游戏", "http://game.163.com/"}}},
      {{{"娱乐", "http://ent.tom.com/"}, {"汽车", "http://auto.tom.com/"},
        {"房产", "http://house.tom.com/"}, {"游戏", "http://game.tom.com/"}}}}},
    {{{{{"女性", "http://eladies.sina.com.cn/"}, {"健康", "http://health.sina.com.cn/"},
        {"教育", "http://edu.sina.com.cn/"}, {"读书", "http://book.sina.com.cn/"}}},
      {{{"女人", "http://women.sohu.com/"}, {"健康", "http://health.sohu.com/"},
        {"教育", "http://learning.sohu.com/"}, {"读书", "http://book.sohu.com/"}}},
      {{{"女人", "http://lady.163.com/"}, {"健康", "http://jiankang.163.com/"},
        {"教育", "http://edu.163.com/"}, {"读书", "http://book.163.com/"}}},
      {{{"女性", "http://lady.tom.com/"}, {"健康", "http://health.tom.com/"},
        {"教育", "http://edu.tom.com/"}, {"读书", "http://book.tom.com/"}}}}},
    {{{{{"军事", "http://mil.news.sina.com.cn/"}, {"星座", "http://astro.sina.com.cn/"},
        {"旅游", "http://travel.sina.com.cn/"}, {"图片", "http://slide.sina.com.cn/"}}},
      {{{"军事", "http://mil.sohu.com/"}, {"星座", "http://astro.women.sohu.com/"},
        {"旅游", "http://travel.sohu.com/"}, {"图片", "http://pic.sohu.com/"}}},
      {{{"军事", "http://war.163.com/"}, {"星座", "http://astro.163.com/"},
        {"旅游", "http://travel.163.com/"}, {"图片", "http://pp.163.com/"}}},
      {{{"军事", "http://military.tom.com/"}, {"星座", "http://astro.tom.com/"},
        {"旅游", "http://travel.tom.com/"}, {"图片", "http://photo.tom.com/"}}}}},
    {{{{{"邮箱", "http://mail.sina.com.cn/"}, {"博客", "http://blog.sina.com.cn/"},
        {"论坛", "http://bbs.sina.com.cn/"}, {"搜索", "http://search.sina.com.cn/"}}},
      {{{"邮箱", "http://mail.sohu.com/"}, {"博客", "http://blog.sohu.com/"},
        {"论坛", "http://club.sohu.com/"}, {"搜狗", "http://www.sogou.com/"}}},
      {{{"邮箱", "http://mail.163.com/"}, {"博客", "http://blog.163.com/"},
        {"论坛", "http://bbs.163.com/"}, {"有道", "http://www.youdao.com/"}}},
      {{{"邮箱", "http://mail.tom.com/"}, {"博客", "http://blog.tom.com/"},
        {"论坛", "http://bbs.tom.com/"}, {"搜索", "http://search.tom.com/"}}}}},
    {{{{{"音乐", "http://music.sina.com.cn/"}, {"视频", "http://video.sina.com.cn/"},
        {"手机", "http://mobile.sina.com.cn/"}, {"彩票", "http://lottery.sina.com.cn/"}}},
      {{{"音乐", "http://music.sohu.com/"}, {"视频", "http://tv.sohu.com/"},
        {"手机", "http://mobile.sohu.com/"}, {"彩票", "http://caipiao.sohu.com/"}}},
      {{{"音乐", "http://music.163.com/"}, {"视频", "http://v.163.com/"},
        {"手机", "http://mobile.163.com/"}, {"彩票", "http://caipiao.163.com/"}}},
      {{{"音乐", "http://music.tom.com/"}, {"视频", "http://video.tom.com/"},
        {"手机", "http://mobile.tom.com/"}, {"彩票", "http://lottery.tom.com/"}}}}},
    {{{{{"天气", "http://weather.sina.com.cn/"}, {"地图", "http://map.sina.com.cn/"},
        {"交友", "http://love.sina.com.cn/"}, {"商城", "http://mall.sina.com.cn/"}}},
      {{{"天气", "http://weather.sohu.com/"}, {"地图", "http://map.sohu.com/"},
        {"交友", "http://love.sohu.com/"}, {"商城", "http://mall.sohu.com/"}}},
      {{{"天气", "http://weather.163.com/"}, {"地图", "http://map.163.com/"},
        {"交友", "http://love.163.com/"}, {"商城", "http://mall.163.com/"}}},
      {{{"天气", "http://weather.tom.com/"}, {"地图", "http://map.tom.com/"},
        {"交友", "http://love.tom.com/"}, {"商城", "http://mall.tom.com/"}}}}},
}};

// The target of the anchor that PortalPanel puts around the www04 advertisement script. The other
// three advertisement slots, in the left column, have no such anchor.
const std::string_view kAdvertisementLink = "http://www.sina.com.cn/";

// Goes into the author meta tag of the `sc` page, encoded there. kContactMailbox holds the same
// text as a constant of its own, so changing one leaves the other as it was.
const std::string_view kAuthorMeta = "webmaster@localhost";

// An absolute address that names the host, so it has to change when the site moves. The redirects
// in the `sc` page do not use it: that file has a constant of the same name in its own unnamed
// namespace, holding a relative name, and its unqualified uses find that one.
const std::string_view kDirectoryHome = "http://localhost/index_www.asp";
// This path and the archive path below it are relative. Written as links, they would be resolved
// by the browser against the address of the page that carries them.
const std::string_view kToolbarPage = "ads/ietoolbar.htm";
const std::string_view kWholeSiteArchive = "images/647daohang.rar";
const std::string_view kEarlierEdition = "http://www.skycn.com/";
// The text that goes with kEarlierEdition; the two are separate constants, so a new target may
// need a new label too.
const std::string_view kEarlierEditionLabel = "【647网址导航】旧版下载";
const std::string_view kContactMailbox = "webmaster@localhost";
// The gap in the middle is a full-width space, which HTML does not collapse as it does ordinary
// blanks. Replacing it with plain spaces would narrow the gap to one.
const std::string_view kOperatorNotice = "647网址导航 版权所有　客服QQ：10000";
// Relative names, five of them static pages and the last one a script page. The count is fixed at
// six: a seventh name needs a larger size, and a name removed without lowering the size leaves an
// empty entry at the end.
const std::array<std::string_view, 6> kFooterPages = {
    "about.htm", "contact.htm", "adservice.htm", "disclaimer.htm", "links.htm", "gbook.asp",
};

}  // namespace tarvenix::directory
