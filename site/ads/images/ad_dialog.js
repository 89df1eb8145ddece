// The movable box DGbanner5: drag it by pressing on it; clase() closes it.
var down = false, dragX = 0, dragY = 0, dragged = null;
function down1(el) {
  var e = window.event;
  dragged = el;
  down = true;
  dragX = e.clientX - el.offsetLeft;
  dragY = e.clientY - el.offsetTop;
}
function move() {
  var e = window.event;
  if (!down || !dragged) return;
  dragged.style.left = (e.clientX - dragX) + "px";
  dragged.style.top = (e.clientY - dragY) + "px";
}
function clase(id) {
  var el = document.getElementById(id);
  if (el) el.style.display = "none";
}
