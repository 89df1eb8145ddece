// Client helpers of the advertising module's add and edit forms.
function chkinput() {
  var f = document.forms["form"];
  if (f.ADID.value.replace(/^\s+|\s+$/g, "") == "") {
    alert("请填写广告ID！");
    f.ADID.focus();
    return false;
  }
  var numbers = ["ADWidth", "ADHeight", "ADStopViews", "ADStopHits"];
  for (var i = 0; i < numbers.length; i++) {
    var box = f[numbers[i]];
    if (!/^\s*\d+\s*$/.test(box.value)) {
      alert("请在这里填写数字！");
      box.focus();
      return false;
    }
  }
  if (!/^\s*\d{4}-\d{1,2}-\d{1,2}( \d{1,2}:\d{1,2}(:\d{1,2})?)?\s*$/.test(f.ADStopDate.value)) {
    alert("截止日期的格式是 年-月-日，例如 2024-5-3");
    f.ADStopDate.focus();
    return false;
  }
  return true;
}

// The source box asks for a page address for the window kinds, for markup
// for the movable box, and for a picture or Flash address otherwise.
function ChangeType(kind) {
  var cell = document.getElementById("adsrc_text");
  if (!cell) return;
  kind = String(kind);
  if (kind == "6" || kind == "8" || kind == "9") cell.innerHTML = "网页地址：";
  else if (kind == "7") cell.innerHTML = "显示内容：";
  else cell.innerHTML = "广告地址：";
}

// Lets only digits into the numeric boxes.
function Num() {
  var e = window.event;
  if (e && (e.keyCode < 48 || e.keyCode > 57)) e.returnValue = false;
}

function openhelp(topic) {
  if (topic == "ext") {
    alert("图片广告填写图片的完整地址（.gif、.jpg），FLASH广告填写 .swf 文件的地址；\n" +
          "网页对话框和新窗口填写要打开的网页地址；移动透明对话框填写要显示的内容（可用HTML）。");
  } else {
    alert("显示：显示次数超过此数后停止，0 为不限；\n点击：点击次数超过此数后停止，0 为不限；\n" +
          "日期：过了这个日期后停止，格式 年-月-日。");
  }
  return false;
}
