// What became of Make Next.
// PasteInFlight is decided by the engine, which knows about tickets.
#pragma once

namespace tavilune::core {

enum class MakeNextKind { Moved, AlreadyNext, NotWaiting, PasteInFlight };

}  // namespace tavilune::core
