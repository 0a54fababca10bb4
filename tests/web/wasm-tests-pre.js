// The unit tests built for wasm run in node on the machine's own files (NODERAWFS): they see the
// environment the test runner gives them, with ICU's data from the web build's cache.
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  Object.keys(process.env).forEach(function (name) { ENV[name] = process.env[name]; });
  if (process.env.TARNBOLT_WASM_ICU_DATA) ENV['ICU_DATA'] = process.env.TARNBOLT_WASM_ICU_DATA;
}]);
