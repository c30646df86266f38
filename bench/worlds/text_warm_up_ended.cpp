/*
 * Waits for the warm-up thread, then runs leftover steps until none remains.
 */
#include "bench/worlds/text_warm_up_ended.h"

#include "ui/text_warm_up.h"

namespace tavilune::bench {

void letTheTextWarmUpFinish() {
  ui::TextWarmUp::waitForThread();
  while (ui::TextWarmUp::warmOneMore()) {
  }
}

}  // namespace tavilune::bench
