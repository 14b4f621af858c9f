// Runs before vormikan in its Node.js build (--pre-js): the program's
// standard output and error are the process's own, byte for byte.
// Emscripten's default streams print through console.log, which would end
// the listing with a line feed that vormikan never wrote. A write that
// fails reaches the program as an I/O error, as on any system.
Module["preRun"] = [function () {
  var fs = require("fs");
  function stream(fd) {
    return function (byte) {
      if (byte !== null) fs.writeSync(fd, Uint8Array.of(byte));
    };
  }
  FS.init(null, stream(1), stream(2));
}];
