/*
 * Holds the table of key cases for a save box and the driver that plays one of them through a run.
 * DriveBox watches each wait of the console, pushes the case's answer when the box first appears,
 * and leaves it to RunTo to say how the run ended.
 */
#include "support/box_keys.h"

#include "support/menus.h"

namespace lumeck::test {

KeySeq BoxKey::Answer(const tui::Screen& box, const std::vector<std::string>& items) const {
  // An empty Keys means a click. Chosen counts items from 1, hence the subtraction below, and at()
  // throws if a case names an item the box lacks.
  if (*Keys != '\0') return test::Keys(Keys);
  return ClickOn(box, items.at(static_cast<std::size_t>(Chosen(items.size()) - 1)));
}

// The numbers after the keys are the item chosen of two, the item chosen of three, and the beeps.
// Down Down Enter wraps to item 1 of two but reaches item 3 of three; the eight letters give eight
// beeps.
const std::vector<BoxKey>& BoxKeys() {
  // The letters are the first letters of the items of every box: none of them chooses.
  static const std::vector<BoxKey> keys = {
      {"Enter", "Enter", 1, 1},
      {"Esc", "Esc", 1, 1},
      {"Space", "Space", 1, 1},
      {"DownEnter", "Down Enter", 2, 2},
      {"DownDownEnter", "Down Down Enter", 1, 3},
      {"UpWraps", "Up Enter", 2, 3},
      {"End", "End Enter", 2, 3},
      {"EndHome", "End Home Enter", 1, 1},
      {"HomeOnFirstBeeps", "Home Enter", 1, 1, 1},
      {"EndOnLastBeeps", "End End Enter", 2, 3, 1},
      {"EscFromSecond", "Down Esc", 1, 1},
      {"LeftStartsAgain", "Down Left Enter", 1, 1},
      {"RightStartsAgain", "Down Right Enter", 1, 1},
      {"LettersBeep", "b B k K l L s S Enter", 1, 1, 8},
      {"ClickFirst", "", 1, 1},
      {"ClickSecond", "", 2, 2},
      {"ClickLast", "", 2, 3},
  };
  return keys;
}

void PrintTo(const BoxKey& key, std::ostream* os) { *os << key.Name; }

BoxDrive DriveBox(tui::ScriptedConsole& console, const BoxKey& key,
                  const std::vector<std::string>& items,
                  const std::function<bool(const tui::Screen&)>& isBox,
                  const std::function<bool(const tui::Screen&, int item)>& arrived,
                  const std::function<void()>& run) {
  BoxDrive drive;
  drive.Item = key.Chosen(items.size());
  const std::function<void(const tui::Screen&)> before = console.OnWait;
  bool wasBox = false;
  console.OnWait = [&](const tui::Screen& screen) {
    // The caller's own handler goes first, so its counts and kept screens stay in step.
    if (before) before(screen);
    const bool box = isBox(screen);
    // A box waits once for each key, so only the change from no box to box counts. A second box is
    // counted but gets no answer.
    if (box && !wasBox && ++drive.Boxes == 1) {
      // Must be read before the Push below, which adds keys of its own.
      drive.KeysUsed = console.Pending() == 0;
      drive.Box = screen;
      console.Push(key.Answer(screen, items));
    }
    wasBox = box;
  };
  drive.How = RunTo(
      console,
      [&](const tui::Screen& screen) { return !isBox(screen) && arrived(screen, drive.Item); },
      run);
  // The handler refers to locals of this function, so it must not stay on the console after the
  // return.
  console.OnWait = before;
  return drive;
}

}  // namespace lumeck::test
