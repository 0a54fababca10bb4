// Runs before the game's main, in the page and in node: where the game's files are and what the
// device says about itself. The page (web/index.html) may set Module.tarnbolt first:
//   { arguments: [...], onStorageError(error), onSynced() }
var tarnbolt = Module['tarnbolt'] || {};
var isNode = typeof process === 'object' && typeof process.versions === 'object' && !!process.versions.node;

// The save folder: the desktop's $XDG_DATA_HOME/tarnbolt, here /saves/tarnbolt.
var SAVE_ROOT = '/saves';

// The toolchain's rename over an existing file leaves the replaced file findable by its name in the
// file system's lookup table: once the new file is renamed away in turn, the name opens the replaced
// file's old content instead of being free (a save moved aside came back as the save before it).
// The replaced file is taken out of the table as the rename is done.
function forgetReplacedFiles() {
  var rename = FS.rename;
  FS.rename = function (oldPath, newPath) {
    var replaced = null;
    try {
      replaced = FS.lookupNode(FS.lookupPath(newPath, { parent: true }).node, PATH.basename(newPath));
    } catch (error) {
      // nothing stands at the new name
    }
    rename(oldPath, newPath);
    if (replaced && !FS.isDir(replaced.mode) && FS.lookupPath(newPath).node !== replaced) FS.hashRemoveNode(replaced);
  };
}

Module['preRun'] = (Module['preRun'] || []).concat([function () {
  forgetReplacedFiles();
  ENV['ICU_DATA'] = '/icu';
  ENV['XDG_DATA_HOME'] = SAVE_ROOT;
  ENV['HOME'] = '/home/web_user';
  if (tarnbolt.language) ENV['LANG'] = tarnbolt.language;
  FS.mkdirTree(SAVE_ROOT);
  if (isNode) {
    // Headless runs in node read and write the disk's files that their options name (--data-dir,
    // --script, --report, --screenshot): each one's folder is mounted at the same path, relative
    // ones seen from the file system's root.
    var path = require('path');
    var fs = require('fs');
    var args = process.argv.slice(2);
    var mounted = {};
    var folderOptions = { '--data-dir': true };
    ['--data-dir', '--script', '--report', '--screenshot'].forEach(function (option) {
      var at = args.indexOf(option);
      if (at < 0 || !args[at + 1]) return;
      var named = args[at + 1];
      var folder = folderOptions[option] ? named : path.dirname(named);
      var seenAs = path.posix.resolve('/', folder);
      if (mounted[seenAs]) return;
      mounted[seenAs] = true;
      fs.mkdirSync(path.resolve(folder), { recursive: true });
      FS.mkdirTree(seenAs);
      FS.mount(NODEFS, { root: path.resolve(folder) }, seenAs);
    });
    return;
  }
  // In the page the save folder is in IndexedDB: loaded before main runs, written back by
  // Module.tarnboltSync.
  FS.mount(IDBFS, {}, SAVE_ROOT);
  addRunDependency('tarnbolt-saves');
  FS.syncfs(true, function (error) {
    if (error && tarnbolt.onStorageError) tarnbolt.onStorageError(error);
    removeRunDependency('tarnbolt-saves');
  });
}]);

// Writes the save folder to IndexedDB; a call while a write runs makes one more after it. The engine
// calls it after every file it replaces or moves; the page after the pause.
var syncRunning = false;
var syncAgain = false;
Module['tarnboltSync'] = function () {
  if (isNode) return;
  if (syncRunning) {
    syncAgain = true;
    return;
  }
  syncRunning = true;
  FS.syncfs(false, function (error) {
    syncRunning = false;
    if (error && tarnbolt.onStorageError) tarnbolt.onStorageError(error);
    if (syncAgain) {
      syncAgain = false;
      Module['tarnboltSync']();
    } else if (!error && tarnbolt.onSynced) {
      tarnbolt.onSynced();
    }
  });
};
