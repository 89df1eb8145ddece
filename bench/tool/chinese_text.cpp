/*
 * Composes Chinese texts by drawing phrases from fixed lists and joining them. A topic from
 * TopicOf feeds NoticeType, and topic and type together steer Title and Description, so that verb,
 * thing and wording suit each other. All draws come from the one Random the ChineseText was given,
 * so the number and order of draws are part of the result: adding, removing or moving one changes
 * the later texts of the same seed. The phrases are UTF-8, so lengths are limited by character
 * through FirstCharacters, not by byte.
 */
#include "bench/tool/chinese_text.h"

#include <map>

namespace tarvenix::bench {
namespace {

using Words = std::initializer_list<std::string_view>;

// Notice types: 1 出售, 2 求购, 3 出租, 4 求租, 5 求职, 6 招聘, 7 交友, 8 婚介, 9 其它.
const std::map<int64_t, Topic>& Topics() {
  // Built on the first call and kept until the program ends, so references to a topic stay valid.
  // The key is the sub-category id; the second list holds the fitting notice types, and its order
  // matters because NoticeType favours the first.
  static const std::map<int64_t, Topic> topics = {
      {1, {{"联想台式机", "戴尔主机", "组装电脑", "液晶显示器", "品牌台式电脑", "游戏主机", "办公电脑"}, {1, 2}}},
      {2, {{"联想笔记本", "华硕笔记本", "戴尔笔记本", "苹果笔记本", "惠普笔记本", "上网本", "游戏本"}, {1, 2}}},
      {3, {{"海尔冰箱", "格力空调", "美的洗衣机", "液晶电视", "冰柜", "热水器", "消毒柜"}, {1, 2}}},
      {4, {{"电饭煲", "微波炉", "电磁炉", "豆浆机", "吸尘器", "电风扇", "饮水机"}, {1, 2}}},
      {5, {{"大众捷达", "丰田卡罗拉", "本田雅阁", "别克凯越", "五菱面包车", "小货车", "二手轿车"}, {1, 2, 3}}},
      {6, {{"电动车", "踏板摩托车", "豪爵摩托车", "山地自行车", "电瓶车", "三轮车"}, {1, 2}}},
      {7, {{"诺基亚手机", "苹果手机", "三星手机", "华为手机", "小米手机", "智能手机", "老人手机"}, {1, 2}}},
      {8, {{"手机电池", "蓝牙耳机", "原装充电器", "手机壳", "移动电源", "数据线"}, {1, 2}}},
      {9, {{"两室一厅", "三室两厅", "商品房", "学区房", "临街门面", "小户型住房", "花园洋房"}, {1, 2}}},
      {10, {{"单间", "一室一厅", "整套住房", "写字楼", "临街商铺", "仓库", "厂房"}, {3, 4}}},
      {11, {{"会计", "司机", "文员", "电工", "销售", "厨师", "网管"}, {5}}},
      {12, {{"服务员", "销售代表", "保安", "业务员", "技术员", "普工", "收银员"}, {6}}},
      {13, {{"国画", "书法作品", "油画", "名家字画", "山水画", "刺绣"}, {1, 2}}},
      {14, {{"青花瓷", "古钱币", "玉器", "纪念邮票", "紫砂壶", "老式座钟"}, {1, 2}}},
      {15, {{"保姆", "钟点工", "月嫂", "家庭保洁", "搬家服务", "护工"}, {9, 6}}},
      {16, {{"家电维修", "电脑维修", "管道疏通", "开锁换锁", "空调安装", "水电维修"}, {9}}},
      {17, {{"考研资料", "英语四级教材", "大学课本", "计算机教材", "公务员考试资料"}, {1, 2}}},
      {18, {{"家教", "促销员", "派发传单", "兼职打字员", "校园代理"}, {5, 6}}},
      {19, {{"另一半", "终身伴侣", "有缘人", "知心爱人"}, {8}}},
      {20, {{"驴友", "球友", "笔友", "同城朋友", "舞伴"}, {7}}},
      {21, {{"魔兽世界帐号", "梦幻西游帐号", "QQ号码", "传奇帐号", "征途帐号"}, {1, 2}}},
      {22, {{"游戏金币", "极品装备", "游戏点卡", "游戏道具", "宠物"}, {1, 2}}},
      {23, {{"健身器材", "婴儿车", "钢琴", "办公桌椅", "旧书", "鱼缸", "空调扇"}, {1, 2, 9}}},
  };
  return topics;
}

// Makes one draw whatever the type. Type 9 and any number outside 1 to 8 get the wording for
// services. The returned view points at a string literal, so it does not expire.
std::string_view TypeVerb(Random& r, int type) {
  switch (type) {
    case 1: return r.Pick({"出售", "转让", "低价出售", "急售", "便宜卖"});
    case 2: return r.Pick({"求购", "收购", "高价回收", "想买"});
    case 3: return r.Pick({"出租", "招租", "低价出租"});
    case 4: return r.Pick({"求租", "急求租", "想租"});
    case 5: return r.Pick({"求职", "应聘", "寻找工作"});
    case 6: return r.Pick({"招聘", "诚聘", "急聘", "高薪招聘"});
    case 7: return r.Pick({"交友", "寻找", "结识"});
    case 8: return r.Pick({"征婚", "诚觅", "寻觅"});
    default: return r.Pick({"提供", "专业", "上门"});
  }
}

std::string_view Condition(Random& r) {
  return r.Pick({"九成新", "八成新", "全新", "九五成新", "七成新", "正品", "原装", "个人", "自用"});
}

std::string_view Street(Random& r) {
  return r.Pick({"人民路", "解放路", "中山路", "建设路", "新华街", "胜利路", "文化路", "长江路", "和平街", "朝阳路",
                 "青年路", "东风路", "迎宾大道", "滨江路", "北环路", "南门街"});
}

}  // namespace

// Returns a reference to static data in both cases, so callers may hold on to it. An id without an
// entry, such as 24, gets the general topic with types 1, 2 and 9.
const Topic& TopicOf(int64_t class2) {
  static const Topic general{{"物品", "闲置物品", "日用品"}, {1, 2, 9}};
  const auto it = Topics().find(class2);
  return it == Topics().end() ? general : it->second;
}

// Walks from lead byte to lead byte, so a character is never split. With "急售ok" and a limit of 3
// it steps 3, 3 and 1 bytes and returns the first 7, "急售o". The text must be valid UTF-8 and begin
// at a character's first byte.
std::string FirstCharacters(std::string_view text, std::size_t max_characters) {
  std::size_t characters = 0, pos = 0;
  while (pos < text.size() && characters < max_characters) {
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    pos += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++characters;
  }
  // A last character with bytes missing would carry pos past the end, hence the cap.
  return std::string(text.substr(0, std::min(pos, text.size())));
}

// Needs a topic with at least one type. For types {1, 2, 3} the first comes up about 60 times in
// 100 and the others share the rest equally. A single type is returned without using up a draw.
int ChineseText::NoticeType(const Topic& topic) {
  // The first type of a topic is the common one.
  if (topic.types.size() == 1 || random_.Percent(60)) return topic.types.front();
  // Adding 1 steps over the first type, which has had its chance above.
  return topic.types[1 + random_.Below(topic.types.size() - 1)];
}

// The item is drawn before the verb although it stands after it. An example for type 1: "急售",
// "九成新", "液晶显示器" and "，急！" make 2 + 3 + 5 + 3 = 13 characters.
std::string ChineseText::Title(const Topic& topic, int type, std::size_t max_characters) {
  const std::string_view item = random_.Pick(topic.items);
  std::string title(TypeVerb(random_, type));
  // Only sales and purchases speak of an article's condition; "nearly new" would make no sense for
  // a job or a rental.
  if (type <= 2 && random_.Percent(70)) title += Condition(random_);
  title += item;
  if (random_.Percent(35))
    title += random_.Pick({"一台", "一批", "，价格面议", "，非诚勿扰", "！", "，急！", "，有意者联系", "（个人）"});
  // The cut falls at the end, so the verb survives and the closing phrase goes first.
  return FirstCharacters(title, max_characters);
}

// Picks one of four openings by type: goods and rentals (1 to 4), work (5 and 6), people (7 and
// 8), services (the rest). Then come optional extra sentences and a street in `city`. The item is
// drawn afresh, so it may differ from the one in the title but belongs to the same topic.
std::string ChineseText::Description(const Topic& topic, int type, std::string_view city) {
  const std::string_view item = random_.Pick(topic.items);
  std::string text;
  if (type <= 4) {
    text += "本人因";
    text += random_.Pick({"工作调动", "搬家", "出国", "换了新的", "急需用钱", "家里放不下", "毕业离校"});
    text += "，现";
    text += TypeVerb(random_, type);
    text += item;
    text += "。";
    text += random_.Pick({"成色很好，无任何维修记录。", "外观完好，功能正常，配件齐全。", "使用不到一年，保养得很好。",
                          "有发票和保修卡，可当面验货。", "要求质量可靠，价格合理。"});
  } else if (type <= 6) {
    text += type == 5 ? "本人" : "本公司因业务发展需要，现";
    // Only type 5 draws here; type 6 takes a fixed word. The results read like
    // "本人大专学历，希望找一份会计的工作。" and "本公司因业务发展需要，现长期招聘保安若干名。".
    text += type == 5 ? random_.Pick({"有三年工作经验，", "大专学历，", "吃苦耐劳，", "刚从外地回来，"})
                      : std::string_view("长期");
    text += type == 5 ? "希望找一份" : "招聘";
    text += item;
    text += type == 5 ? "的工作。" : "若干名。";
    text += random_.Pick({"待遇从优，包吃住。", "工资面议，月休四天。", "要求身体健康，责任心强。",
                          "有经验者优先，可提供住宿。"});
  } else if (type <= 8) {
    text += random_.Pick({"本人性格开朗，", "本人为人诚实，", "本人工作稳定，", "本人喜欢旅游和音乐，"});
    text += "希望";
    text += TypeVerb(random_, type);
    text += item;
    text += "。";
    text += random_.Pick({"非诚勿扰。", "有意者请来电。", "希望对方真诚善良。"});
  } else {
    text += "我们";
    text += random_.Pick({"专业", "长期", "常年"});
    text += "提供";
    text += item;
    text += "，";
    text += random_.Pick({"价格公道，服务周到。", "随叫随到，质量保证。", "经验丰富，信誉第一。"});
  }
  // Up to three further sentences. Each is drawn on its own, so one may occur twice.
  const int more = static_cast<int>(random_.Below(4));
  for (int i = 0; i < more; ++i) {
    text += random_.Pick({"价格可以商量，但请不要乱砍价。", "非诚勿扰，谢绝中介。", "周末和晚上都可以联系。",
                          "可以先看东西再谈价钱。", "有兴趣的朋友请打电话或发邮件。", "欢迎来电咨询，量大从优。",
                          "请在工作时间联系，短信也可以。", "本信息长期有效。"});
  }
  text += "地址在";
  text += city;
  text += Street(random_);
  text += "附近";
  text += random_.Pick({"，可以上门看货。", "，交通方便。", "，欢迎实地查看。", "。"});
  if (random_.Percent(30)) {
    // Line breaks are CR LF, as browsers send them from a form's text area.
    text += "\r\n联系时请说明是在澄岭信息网上看到的。";
  }
  return text;
}

// Gives two or three characters: a surname with one or two given ones, or a surname with a form of
// address, as in "王先生".
std::string ChineseText::PersonName() {
  std::string name(random_.Pick({"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙",
                                 "马", "朱", "胡", "郭", "何", "高", "林", "罗", "郑", "梁", "谢", "宋"}));
  const std::initializer_list<std::string_view> given = {"伟", "芳", "娜", "秀", "英", "敏", "静", "丽",
                                                         "强", "磊", "军", "洋", "勇", "艳", "杰", "娟",
                                                         "涛", "明", "超", "兰", "霞", "平", "刚", "桂"};
  name += random_.Pick(given);
  if (random_.Percent(60)) name += random_.Pick(given);
  // Replaces the whole name, whose draws have been spent by then.
  if (random_.Percent(15)) {
    name = random_.Pick({"王", "李", "张", "刘", "陈"});
    name += random_.Pick({"先生", "女士"});
  }
  return name;
}

// Street, number and "号" take at most 4 + 3 + 1 = 8 characters, so the limit of 30 cuts only when
// the city is longer than 22.
std::string ChineseText::Address(std::string_view city) {
  std::string text(city);
  text += Street(random_);
  text += std::to_string(random_.Between(1, 399));
  text += "号";
  return FirstCharacters(text, 30);
}

std::string ChineseText::Reply() {
  std::string text(random_.Pick({"请问还在吗？", "价格还能再便宜点吗？", "我很感兴趣，已经给你发邮件了。",
                                 "东西不错，顶一下！", "请问具体在什么位置？", "能否发几张实物照片？",
                                 "周末可以看货吗？", "已经打过电话了，没人接。", "支持一下，祝早日成交。"}));
  if (random_.Percent(30)) text += random_.Pick({"谢谢！", "急等回复。", "我的电话已经留言了。"});
  return text;
}

std::string ChineseText::ShopName(std::string_view owner, std::string_view city) {
  if (random_.Percent(50)) return std::string(owner) + "的小店";
  // The 6 counts bytes, that is two Chinese characters of three bytes each: "澄岭市" gives "澄岭", and
  // the shop may be called "澄岭数码店". A city must therefore begin with two such characters.
  return std::string(city.substr(0, 6)) + std::string(random_.Pick({"数码", "家电", "二手", "百货", "书店"})) + "店";
}

std::string ChineseText::ShopIntroduction(std::string_view city) {
  std::string text = "本店位于";
  text += city;
  text += Street(random_);
  text += "，";
  text += random_.Pick({"经营各类二手物品，", "专营数码产品，", "主要做家电回收和销售，", "出售各种旧书和教材，"});
  text += random_.Pick({"诚信经营，欢迎光临！", "价格实惠，质量可靠。", "支持送货上门。"});
  return text;
}

// Each draw in its own statement, so the order of draws is fixed.
std::string ChineseText::AnnouncementTitle(int kind) {
  std::string title;
  // Kind 0 is a notice from the site itself; any other value gives a headline about the local
  // market.
  if (kind == 0) {
    title = random_.Pick({"关于", "有关", "本站"});
    title += random_.Pick({"信息审核", "会员积分", "道具价格调整", "网站改版", "春节放假", "防止诈骗"});
    title += random_.Pick({"的通知", "的说明", "公告"});
    return title;
  }
  title = random_.Pick({"本地二手车市场", "房屋租赁市场", "人才市场", "二手电脑行情", "家电以旧换新"});
  title += random_.Pick({"持续升温", "走势平稳", "迎来旺季", "价格回落", "调查报告"});
  return title;
}

// The kind decides only whether the text opens with a greeting to members. The sentences come from
// one list for both kinds and may repeat.
std::string ChineseText::AnnouncementText(int kind) {
  std::string text = kind == 0 ? "各位会员：\r\n" : "";
  const int sentences = static_cast<int>(random_.Between(3, 7));
  for (int i = 0; i < sentences; ++i) {
    text += random_.Pick({"为了给大家提供更好的服务，本站将对信息发布规则进行调整。", "请大家发布真实有效的信息。",
                          "近期发现有人冒充本站工作人员，请提高警惕。", "交易时请当面验货，谨防上当受骗。",
                          "据了解，今年以来本地市场交易量明显增加。", "业内人士认为，这一趋势还将持续一段时间。",
                          "如有问题请在留言本留言，我们会尽快答复。", "感谢大家一直以来的支持！"});
  }
  return text;
}

std::string ChineseText::GuestbookQuestion() {
  return std::string(random_.Pick({"为什么我发布的信息看不到？", "怎样购买置顶道具？", "忘记密码了怎么办？",
                                   "有人发布虚假信息，请管理员处理。", "网站打开很慢。", "能否增加新的分类？"}));
}

// Drawn without regard to the question, so an answer need not fit the one it is stored with.
std::string ChineseText::GuestbookAnswer() {
  return std::string(random_.Pick({"信息需要管理员审核后才能显示，请耐心等待。", "请在会员中心购买道具。",
                                   "已经处理，谢谢反馈。", "我们会考虑您的建议。"}));
}

}  // namespace tarvenix::bench
