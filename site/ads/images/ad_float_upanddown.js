// Keeps DGbanner3 150 pixels below the top of the visible window, on the right,
// following the page as it scrolls.
(function () {
  var el = document.getElementById("DGbanner3");
  if (!el) return;
  el.style.right = "5px";
  var top = 150;
  setInterval(function () {
    var target = (window.pageYOffset || document.documentElement.scrollTop) + 150;
    top += (target - top) / 8;
    el.style.top = Math.round(top) + "px";
  }, 20);
})();
