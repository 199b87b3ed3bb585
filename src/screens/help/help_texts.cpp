// The built-in help texts, one per keyword family of the keyword menu, as the families carry them.
#include "ctlfile/keywords.h"
#include "screens/help/help_screen.h"

namespace lumeck::help {

std::span<const std::string_view> HelpText(int number) {
  const std::span<const ctlfile::KeywordFamily> families = ctlfile::Keywords();
  if (number < 1 || number > static_cast<int>(families.size())) number = 1;
  return families[static_cast<std::size_t>(number - 1)].HelpText();
}

}  // namespace lumeck::help
