/*
 * Shows one help text as a full screen and returns after a key press. The title banner is drawn
 * first and partly painted over, then come a framed box sized to the number of text lines and a
 * smaller box below it with the key prompt. The keyword family form only looks up title and number
 * and calls the general one. Nothing is restored on return, so the calling dialog has to redraw
 * itself.
 */
#include "screens/help/help_screen.h"

#include "kit/frame.h"
#include "kit/message_box.h"
#include "tui/box.h"

namespace lumeck::help {

void HelpScreen(kit::App& app, std::string_view title, int number) {
  tui::Screen& screen = app.screen();
  const std::span<const std::string_view> text = HelpText(number);
  const int n = static_cast<int>(text.size());
  const int length = static_cast<int>(title.size());

  kit::TitleBanner(screen, title);
  // Paint the pattern back over the title box's shadow to its right.
  screen.SetTextAttribute(7);
  const int repaint = kit::RoundHalfEven(kit::TitleColumn(title) + length + 2);
  const std::string pattern(2, static_cast<char>(kit::kPatternChar));
  screen.MoveCursor(2, repaint);
  screen.Write(pattern);
  screen.MoveCursor(3, repaint);
  screen.Write(pattern);
  screen.SetTextAttribute(15);
  // The box grows with the text: 10 lines stand in rows 5 to 14 inside a frame from row 4 to 15,
  // and the prompt box takes rows 16 to 18.
  tui::BoxDrawer(screen, {.Top = 4,
                          .Left = 1,
                          .Bottom = n + 5,
                          .Right = 80,
                          .Style = tui::kSingleFrame,
                          .BoxAttribute = 15,
                          .ShadowAttribute = 112});
  for (int i = 1; i <= n; ++i) {
    screen.MoveCursor(i + 4, 3);
    // Lines are written as they are, from column 3, without wrapping or cutting, so each must fit
    // the box's width.
    screen.Write(text[i - 1]);
  }
  tui::BoxDrawer(screen, {.Top = n + 6,
                          .Left = 27,
                          .Bottom = n + 8,
                          .Right = 55,
                          .Style = tui::kSingleFrame,
                          .BoxAttribute = 15,
                          .ShadowAttribute = 112});
  screen.SetTextAttribute(15);
  screen.MoveCursor(n + 7, 29);
  screen.Write(kit::kPressAnyKey);
  tui::WaitAnyKey(app.Console);
}

void HelpScreen(kit::App& app, const ctlfile::KeywordFamily& family) {
  HelpScreen(app, family.Title, ctlfile::MenuNumber(family.Keyword));
}

}  // namespace lumeck::help
