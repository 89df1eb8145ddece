// Floats DGbanner2 over the whole window, bouncing off its edges; the
// banner stops while the pointer is over it.
(function () {
  var el = document.getElementById("DGbanner2");
  if (!el) return;
  var x = 50, y = 60, dx = 1, dy = 1, timer = null;
  function step() {
    var w = document.documentElement.clientWidth || document.body.clientWidth;
    var h = document.documentElement.clientHeight || document.body.clientHeight;
    var sx = window.pageXOffset || document.documentElement.scrollLeft;
    var sy = window.pageYOffset || document.documentElement.scrollTop;
    x += dx; y += dy;
    if (x < 0 || x + el.offsetWidth > w) dx = -dx;
    if (y < 0 || y + el.offsetHeight > h) dy = -dy;
    el.style.left = (sx + x) + "px";
    el.style.top = (sy + y) + "px";
  }
  window.stopme = function () { if (timer) { clearInterval(timer); timer = null; } };
  window.movechip = function () { if (!timer) timer = setInterval(step, 20); };
  window.movechip("DGbanner2");
})();
