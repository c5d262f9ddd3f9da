// A phone held upright: the page is narrower than tall and as narrow as a phone (a tablet held
// upright, 768 px wide, still plays: the game has room down to 3:4). The page then shows its
// picture asking to turn the phone (index.html's #turn, shown by the same media query), and the
// game waits: before launch, main does not run until the phone is turned, so that the visible
// area, chosen once at launch from the page's shape, is chosen from the landscape shape; after
// launch the host pauses the game while Module.velmiraUpright() says so.
(function () {
  var query = window.matchMedia('(orientation: portrait) and (max-width: 599px)');
  var waiting = false;
  Module['velmiraUpright'] = function () { return query.matches; };
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    if (!query.matches) return;
    waiting = true;
    addRunDependency('velmira-landscape');
  });
  function turned() {
    if (!waiting || query.matches) return;
    waiting = false;
    removeRunDependency('velmira-landscape');
  }
  if (query.addEventListener) query.addEventListener('change', turned);
  else query.addListener(turned);
  window.addEventListener('resize', turned);
})();
