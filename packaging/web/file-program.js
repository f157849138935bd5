// The start of nurubero-file.js, the program for a page opened from file://, where browsers refuse
// to fetch the wasm and the data: scripts/build-web puts both here in base64 (in place of the
// two markers) and nurubero.js, unchanged, after this. The program then takes the wasm from
// Module.wasmBinary and its data package from Module.getPreloadedPackage instead of fetching them.
(function() {
  "use strict";
  function bytes(base64) {
    var text = atob(base64);
    var out = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) out[i] = text.charCodeAt(i);
    return out;
  }
  var Module = window.Module = window.Module || {};
  Module.wasmBinary = bytes("@WASM_BASE64@");
  var data = bytes("@DATA_BASE64@").buffer;
  // Asked once, by the data package's loader, for the package's name and size.
  Module.getPreloadedPackage = function() {
    var package_ = data;
    data = null;
    return package_;
  };
})();
