// Marks a function that every idle wake-up of a thread runs (a queue's wait
// and its timer's re-arming, the polls' looks). The compiler puts such code
// in a section of its own and the link keeps those together, so a thread
// woken after a long sleep touches a page or two of code, where code spread
// over each library it passes through cost a page-table walk for each.
#pragma once

#define TAVILUNE_IDLE_PATH [[gnu::hot]]
