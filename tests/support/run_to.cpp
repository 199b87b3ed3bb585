/*
 * Drives a screen function from scripted keys and reports how it stopped. A temporary OnWait hook
 * throws a private exception at the wanted screen, which unwinds the function without further
 * keys.
 */
#include "support/run_to.h"

namespace lumeck::test {

namespace {
struct Arrived {};
}  // namespace

std::ostream& operator<<(std::ostream& os, Ended ended) {
  switch (ended) {
    case Ended::kArrived:
      return os << "arrived";
    case Ended::kReturned:
      return os << "returned";
    case Ended::kRanOut:
      return os << "ran out of keys elsewhere";
  }
  return os;
}

Ended RunTo(tui::ScriptedConsole& console, const std::function<bool(const tui::Screen&)>& arrived,
            const std::function<void()>& run) {
  const std::function<void(const tui::Screen&)> before = console.OnWait;
  console.OnWait = [&](const tui::Screen& screen) {
    if (before) before(screen);
    // Keys still pending mean the script is only passing through, even when the screen already
    // matches.
    if (console.Pending() == 0 && arrived(screen)) throw Arrived{};
  };
  Ended ended = Ended::kReturned;
  try {
    run();
  } catch (const Arrived&) {
    ended = Ended::kArrived;
  } catch (const tui::ScriptExhausted&) {
    ended = Ended::kRanOut;
  }
  // The hook refers to this call's locals, so it must not stay behind.
  console.OnWait = before;
  return ended;
}

}  // namespace lumeck::test
