// Shows DGbanner4 over the top of the window for a few seconds, then lets
// it fade away.
(function () {
  var el = document.getElementById("DGbanner4");
  if (!el) return;
  var opacity = 1;
  setTimeout(function () {
    var timer = setInterval(function () {
      opacity -= 0.05;
      el.style.opacity = opacity;
      if (opacity <= 0) { clearInterval(timer); el.style.display = "none"; }
    }, 50);
  }, 5000);
})();
