// Keeps DGbanner10 150 pixels below the top of the visible window, on the left,
// following the page as it scrolls.
(function () {
  var el = document.getElementById("DGbanner10");
  if (!el) return;
  el.style.left = "5px";
  var top = 150;
  setInterval(function () {
    var target = (window.pageYOffset || document.documentElement.scrollTop) + 150;
    top += (target - top) / 8;
    el.style.top = Math.round(top) + "px";
  }, 20);
})();
