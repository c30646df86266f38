// What the application's idle turns do after launch, done at once: the
// font warm-up's thread has warmed its whole plan and the steps it left are
// run, as for a person who launched a while ago.
#pragma once

namespace tavilune::bench {

void letTheTextWarmUpFinish();

}  // namespace tavilune::bench
