// Given to emcc with --pre-js for the suite under node: GoogleTest's shard of the run
// (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX) from node's environment, which a wasm program does not
// see of itself, so that ctest runs the suite as several processes side by side.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ["GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX"].forEach(function (name) {
    if (process.env[name] !== undefined) ENV[name] = process.env[name];
  });
});
