// Runs inside the program's JavaScript before the program starts: its path, its language, the
// page's sound permission and the tests' hooks.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  // The program lives in /nurubero beside data/ and locale/ (packed in nurubero.data); the
  // process services read its path where Linux keeps it.
  FS.mkdirTree("/proc/self");
  FS.symlink("/nurubero/nurubero", "/proc/self/exe");
  // The player's first language as the locale the catalogues are chosen by: en-GB, en_GB.UTF-8.
  var languages = navigator.languages && navigator.languages.length
      ? navigator.languages : [navigator.language || "C"];
  ENV.LANG = String(languages[0]).replace("-", "_") + ".UTF-8";
  // Tests may change the environment now, and the files once the data has been unpacked (just
  // before the program starts).
  if (Module.testHooks) {
    Module.testHooks({
      ENV: ENV,
      whenFilesReady: function(change) { addOnPreMain(function() { change(FS); }); }
    });
  }
});
